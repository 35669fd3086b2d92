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

foreach(target IN LISTS unit_test_targets)
  add_test(NAME windows.${target} COMMAND ${target})
  wine_test(windows.${target} user)
endforeach()

# Only system DLLs may be imported: the .exe must start on a stock Windows PC.
foreach(program umfrage umfrage-auswertung)
  add_test(NAME windows.imports_only_system_dlls.${program}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:${program}>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_imports.cmake)
endforeach()

# Explorer's properties show the product, its German description (set with the
# resource in src/) and the version.
foreach(program umfrage umfrage-auswertung)
  add_test(NAME windows.version_resource.${program}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DVERSION=${PROJECT_VERSION}
            "-DDESCRIPTION=$<TARGET_PROPERTY:${program},UMFRAGE_DESCRIPTION>"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_version_resource.cmake)
endforeach()

if(NOT Python3_FOUND)
  message(WARNING "Python 3 was not found: of the Windows tests only the unit tests are "
                  "registered")
  return()
endif()
include(python_tests.cmake)
set(TESTDATA ${PROJECT_SOURCE_DIR}/testdata)
set(EMULATOR --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
add_python_tests(windows.e2e e2e_test.py --umfrage $<TARGET_FILE:umfrage> --testdata ${TESTDATA}
                 ${EMULATOR})
add_python_tests(windows.terminal terminal_test.py --umfrage $<TARGET_FILE:umfrage>
                 --auswertung $<TARGET_FILE:umfrage-auswertung> --testdata ${TESTDATA} ${EMULATOR})
add_python_tests(windows.evaluation evaluation_test.py
                 --auswertung $<TARGET_FILE:umfrage-auswertung> --umfrage $<TARGET_FILE:umfrage>
                 --testdata ${TESTDATA} --version ${PROJECT_VERSION} ${EMULATOR})
add_python_tests(windows.exports exports_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --testdata ${TESTDATA} ${EMULATOR})
umfrage_skip_code(windows.exports.)
add_python_tests(windows.entry entry_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --testdata ${TESTDATA} ${EMULATOR})
add_python_tests(windows.doc doc_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --build $<TARGET_FILE_DIR:umfrage-auswertung> --testdata ${TESTDATA} ${EMULATOR})

# The release zip; its .exe runs straight out of it.
add_test(NAME windows.package_zip
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py
          --cpack ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
          --archive ${UMFRAGE_ARCHIVE_NAME}.zip
          --files umfrage.exe umfrage-auswertung.exe LIESMICH.txt anleitung.html --guide LIESMICH.txt
          --umfrage umfrage.exe --auswertung umfrage-auswertung.exe --version ${PROJECT_VERSION}
          --emulator ${CMAKE_CROSSCOMPILING_EMULATOR} --testdata ${TESTDATA})
wine_test(windows.package_zip user RESOURCE_LOCK drive_c_user)
