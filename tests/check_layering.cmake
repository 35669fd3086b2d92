# Fails when an include crosses a line between the rooms of src/ (SOURCE_DIR):
#   cmake -DSOURCE_DIR=src -P check_layering.cmake
# - every include of our own is written from src/, naming its room;
# - the core includes only the core;
# - the questionnaire's run and the evaluation never include each other, and neither
#   program's entry file includes the other program's room;
# - no production file includes a test helper from testing/;
# - within the evaluation, each room includes only the rooms below it along the data flow:
#   reading and output stand on the core alone, counting on reading, the wording on
#   counting, the reports on the wording, the tools on reading and output, the comparison
#   on reading, the command layer on all of them.
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR \"${SOURCE_DIR}\" is no folder")
endif()
set(rooms core questionnaire evaluation testing)
set(evaluation_rooms reading output counting wording report tools comparison commands)
list(JOIN evaluation_rooms ", " listed_rooms)
# What each room of the evaluation may include besides itself.
set(below_reading)
set(below_output)
set(below_counting reading)
set(below_wording reading counting)
set(below_report reading counting wording)
set(below_tools reading output)
set(below_comparison reading)
set(below_commands reading output counting wording report tools comparison)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cc"
     "${SOURCE_DIR}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "layering: no sources under ${SOURCE_DIR}")
endif()
list(SORT files)
set(problems)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+/" room "${file}")
  string(REPLACE "/" "" room "${room}")
  if(room STREQUAL "")
    set(room "${file}")  # an entry file at the top
  endif()
  set(test_code FALSE)
  if(room STREQUAL "testing" OR file MATCHES "_test\\.cc$")
    set(test_code TRUE)
  endif()
  # Questionnaire side and evaluation side: what each must never reach.
  set(forbidden)
  if(room STREQUAL "questionnaire" OR room STREQUAL "Untitled1.cpp")
    set(forbidden evaluation)
  elseif(room STREQUAL "evaluation" OR room STREQUAL "umfrage-auswertung.cc")
    set(forbidden questionnaire)
  endif()

  # The evaluation's room of this file; its entry file may reach every room.
  set(evaluation_room)
  if(room STREQUAL "evaluation")
    string(REGEX MATCH "^evaluation/[^/]+/" evaluation_room "${file}")
    string(REGEX REPLACE "^evaluation/([^/]+)/$" "\\1" evaluation_room "${evaluation_room}")
    if(NOT evaluation_room IN_LIST evaluation_rooms)
      list(APPEND problems "${file}: every file of the evaluation stands in one of its rooms (${listed_rooms})")
      set(evaluation_room)
    endif()
  endif()

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+/" target "${included}")
    string(REPLACE "/" "" target "${target}")
    if(NOT target IN_LIST rooms)
      list(APPEND problems "${file} includes \"${included}\": write includes from src/ (core/, questionnaire/, evaluation/, testing/)")
    elseif(room STREQUAL "core" AND NOT target STREQUAL "core")
      list(APPEND problems "${file} includes \"${included}\": the core includes only the core")
    elseif(target IN_LIST forbidden)
      list(APPEND problems "${file} includes \"${included}\": the questionnaire and the evaluation never include each other")
    elseif(target STREQUAL "testing" AND NOT test_code)
      list(APPEND problems "${file} includes \"${included}\": production code never includes a test helper")
    elseif(target STREQUAL "evaluation")
      string(REGEX REPLACE "^evaluation/([^/]*)/.*$" "\\1" included_room "${included}")
      if(NOT included_room IN_LIST evaluation_rooms)
        list(APPEND problems "${file} includes \"${included}\": name the evaluation's room (${listed_rooms})")
      elseif(evaluation_room AND NOT included_room STREQUAL evaluation_room AND
             NOT included_room IN_LIST below_${evaluation_room})
        list(APPEND problems "${file} includes \"${included}\": the evaluation's ${evaluation_room} never includes its ${included_room}")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "layering: ${count} include(s) across a line:\n  ${listed}")
endif()
list(LENGTH files count)
message(STATUS "layering: ${count} files, every include within its lines")
