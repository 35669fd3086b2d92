# Fails when an include crosses a line between the rooms of src/ (SOURCE_DIR):
#   cmake -DSOURCE_DIR=src -P check_layering.cmake
# - every include of our own is written from src/, naming its room;
# - the core includes only the core;
# - the questionnaire's run and the evaluation never include each other, and neither
#   program's entry file includes the other program's room;
# - no production file includes a test helper from testing/;
# - within the evaluation, each room includes only the rooms below it (layering_rules.cmake).
# Both forms of include are read: <core/x.h> reaches a room as "core/x.h" does.
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR \"${SOURCE_DIR}\" is no folder")
endif()
set(rooms core questionnaire evaluation testing)
include(${CMAKE_CURRENT_LIST_DIR}/layering_rules.cmake)
list(JOIN evaluation_rooms ", " listed_rooms)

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

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+/" target "${included}")
    string(REPLACE "/" "" target "${target}")
    # A system header in angle brackets (<vector>, <sys/stat.h>) is nobody's room.
    if(line MATCHES "include[ \t]*<" AND NOT target IN_LIST rooms)
      continue()
    endif()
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
