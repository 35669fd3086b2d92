# The Windows build under Wine. CTest puts CMAKE_CROSSCOMPILING_EMULATOR in front of each
# .exe; every test run gets throwaway prefixes, each set up once and shared by its cases.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(WARNING "Wine was not found: the Windows tests are not registered")
  return()
endif()

set(WINE_ENVIRONMENT WINEDEBUG=-all)
set(WINE_NO_DISPLAY DISPLAY=unset: WAYLAND_DISPLAY=unset:)
set(PREFIX_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/wine-prefix.sh)

# "user": the account running the tests; "participant": an unprivileged one when that is
# root, so that file permissions on drive C hold.
# The participant's prefix lies outside the build tree, which that account may not enter.
string(MD5 build_tree_hash "${CMAKE_CURRENT_BINARY_DIR}")
set(PREFIX_DIR_user ${CMAKE_CURRENT_BINARY_DIR}/wine-user)
set(PREFIX_DIR_participant /tmp/umfrage-wine-participant-${build_tree_hash})
foreach(owner user participant)
  set(dir ${PREFIX_DIR_${owner}})
  add_test(NAME windows.prefix_${owner}.create COMMAND ${PREFIX_SCRIPT} create ${dir} ${owner})
  add_test(NAME windows.prefix_${owner}.remove COMMAND ${PREFIX_SCRIPT} remove ${dir} ${owner})
  set_tests_properties(windows.prefix_${owner}.create PROPERTIES
    FIXTURES_SETUP wine_${owner} ENVIRONMENT "${WINE_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "${WINE_NO_DISPLAY}")
  set_tests_properties(windows.prefix_${owner}.remove PROPERTIES FIXTURES_CLEANUP wine_${owner})
  set(WINE_PREFIX_${owner} ${dir}/prefix)
endforeach()

function(wine_test name owner)
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_${owner}
    ENVIRONMENT "${WINE_ENVIRONMENT};WINEPREFIX=${WINE_PREFIX_${owner}}"
    ENVIRONMENT_MODIFICATION "${WINE_NO_DISPLAY}"
    ${ARGN})
endfunction()

add_test(NAME windows.unit_tests COMMAND unit_tests)
wine_test(windows.unit_tests user)

# Only system DLLs may be imported: the .exe must start on a stock Windows PC.
add_test(NAME windows.imports_only_system_dlls
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:umfrage>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.cmake)

# The cases of one prefix share its drive C, so they take turns.
set(E2E_ARGS --umfrage $<TARGET_FILE:umfrage> --testdata ${PROJECT_SOURCE_DIR}/testdata
             --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
foreach(case
    user:golden_output_and_full_pause
    user:left_over_file_is_removed_and_ignored
    user:no_standard_input
    user:binary_noise
    participant:folder_that_cannot_be_written
    participant:stale_file_that_cannot_be_deleted_or_written
    participant:file_that_cannot_be_deleted_is_emptied)
  string(REPLACE ":" ";" parts ${case})
  list(GET parts 0 owner)
  list(GET parts 1 name)
  add_test(NAME windows.e2e.${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e_test.py ${E2E_ARGS}
            EndToEnd.test_${name})
  wine_test(windows.e2e.${name} ${owner} RESOURCE_LOCK drive_c_${owner})
endforeach()

set(TERMINAL_ARGS --umfrage $<TARGET_FILE:umfrage> --auswertung $<TARGET_FILE:umfrage-auswertung>
                  --testdata ${PROJECT_SOURCE_DIR}/testdata
                  --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME windows.e2e.real_terminal
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.py ${TERMINAL_ARGS}
          RealTerminal)
wine_test(windows.e2e.real_terminal user RESOURCE_LOCK drive_c_user)
add_test(NAME windows.evaluation.real_terminal
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.py ${TERMINAL_ARGS}
          EvaluationInTerminal)
wine_test(windows.evaluation.real_terminal user)

# The evaluation reads no answers file: its cases need no turns on drive C.
foreach(case Outputs BadInput)
  add_test(NAME windows.evaluation.${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/evaluation_test.py
            --auswertung $<TARGET_FILE:umfrage-auswertung> --umfrage $<TARGET_FILE:umfrage>
            --testdata ${PROJECT_SOURCE_DIR}/testdata --version ${PROJECT_VERSION}
            --emulator ${CMAKE_CROSSCOMPILING_EMULATOR} ${case})
  wine_test(windows.evaluation.${case} user)
endforeach()

# The release zip; its .exe runs straight out of it.
add_test(NAME windows.package_zip
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py
          --cpack ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
          --archive ${UMFRAGE_ARCHIVE_NAME}.zip
          --files umfrage.exe umfrage-auswertung.exe LIESMICH.txt --guide LIESMICH.txt
          --umfrage umfrage.exe --auswertung umfrage-auswertung.exe --version ${PROJECT_VERSION}
          --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
wine_test(windows.package_zip user RESOURCE_LOCK drive_c_user)
