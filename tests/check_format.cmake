# Fails when a source file is not as the project's .clang-format writes it:
#   cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=. -P check_format.cmake
# `clang-format -i FILE` mends a file it names.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cc" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/fuzz/*.cc" "${SOURCE_DIR}/bench/*.c")
if(NOT files)
  message(FATAL_ERROR "format: no sources under ${SOURCE_DIR}")
endif()
list(SORT files)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror --style=file ${files}
  RESULT_VARIABLE result ERROR_VARIABLE complaints OUTPUT_QUIET)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" lines "${complaints}")
  set(named)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" file "${line}")
    file(RELATIVE_PATH file "${SOURCE_DIR}" "${file}")
    list(APPEND named "${file}")
  endforeach()
  list(REMOVE_DUPLICATES named)
  list(LENGTH named count)
  list(JOIN named "\n  " listed)
  message(FATAL_ERROR "format: ${count} file(s) not as .clang-format writes them (clang-format -i):\n  ${listed}")
endif()
list(LENGTH files count)
message(STATUS "format: ${count} files as .clang-format writes them")
