# Fails when an include crosses a line between the rooms of src/ (SOURCE_DIR):
#   cmake -DSOURCE_DIR=src -P check_layering.cmake
# - every include of our own is written from src/, naming its room;
# - the core includes only the core;
# - the questionnaire's run and the evaluation never include each other, and neither
#   program's entry file includes the other program's room;
# - no production file includes a test helper from testing/.
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR \"${SOURCE_DIR}\" is no folder")
endif()
set(rooms core questionnaire evaluation testing)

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
