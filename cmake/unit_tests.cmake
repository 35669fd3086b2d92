# GoogleTest, found for the host or built from its installed sources for a cross build,
# and umfrage_unit_tests() for each library's test program. Sets UMFRAGE_UNIT_TESTS.
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest package exists for the target: build it from the installed sources.
  set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
  if(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt AND NOT CMAKE_DISABLE_FIND_PACKAGE_GTest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
    set(GTest_FOUND TRUE)
  endif()
else()
  find_package(GTest)
endif()

set(UMFRAGE_UNIT_TESTS ${GTest_FOUND})
if(NOT UMFRAGE_UNIT_TESTS)
  message(WARNING "GoogleTest was not found: no tests but the layering check are built "
                  "(apt-get install libgtest-dev libgmock-dev googletest, or run "
                  "tools/test-all.sh, which installs them)")
endif()

include(GoogleTest)

# A test program of one library (POSIX_SOURCES, WIN32_SOURCES: tests of what only that
# platform has), its tests found natively; tests/windows.cmake runs each under Wine.
function(umfrage_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;POSIX_SOURCES;WIN32_SOURCES;LIBRARIES")
  if(WIN32)
    list(APPEND arg_SOURCES ${arg_WIN32_SOURCES})
  else()
    list(APPEND arg_SOURCES ${arg_POSIX_SOURCES})
  endif()
  if(NOT arg_SOURCES)
    return()  # a library whose tests all need POSIX, in the Windows build
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} umfrage_testing GTest::gtest_main)
  if(WIN32 AND UMFRAGE_STATIC)
    target_link_options(${name} PRIVATE -static)
  endif()
  if(CMAKE_CROSSCOMPILING)
    set_property(GLOBAL APPEND PROPERTY UMFRAGE_UNIT_TEST_TARGETS ${name})
  else()
    # In the C locale whatever the locale of the run, so that every run checks the same
    # bytes: the evaluator's own words transliterated (under Wine, code page 1252).
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "LC_ALL=C")
  endif()
endfunction()
