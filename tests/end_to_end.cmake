# The real built programs, in fresh working directories.
set(TESTDATA ${PROJECT_SOURCE_DIR}/testdata)
add_python_tests(e2e e2e_test.py --umfrage $<TARGET_FILE:umfrage> --testdata ${TESTDATA})
add_python_tests(terminal terminal_test.py --umfrage $<TARGET_FILE:umfrage>
                 --auswertung $<TARGET_FILE:umfrage-auswertung> --testdata ${TESTDATA})
add_python_tests(evaluation evaluation_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --umfrage $<TARGET_FILE:umfrage> --testdata ${TESTDATA}
                 --version ${PROJECT_VERSION})
# The SPSS and R exports, run by PSPP and Rscript; where one is missing its cases are
# skipped (tools/test-all.sh installs both).
add_python_tests(exports exports_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --testdata ${TESTDATA})
umfrage_skip_code(exports.)
# The tables of display columns and invisible formatting against Python's Unicode data.
add_python_tests(unicode unicode_tables_test.py
                 --source ${PROJECT_SOURCE_DIR}/src/core/unicode_properties.cc)
umfrage_skip_code(unicode.)
add_python_tests(entry entry_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --testdata ${TESTDATA})

# The HTML report in a real browser; tools/test-all.sh installs Chromium.
find_program(CHROMIUM NAMES chromium chromium-browser)
if(CHROMIUM)
  add_python_tests(browser browser_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                   --testdata ${TESTDATA} --chromium ${CHROMIUM})
else()
  message(WARNING "Chromium was not found: the HTML report is not tested in a browser "
                  "(apt-get install chromium)")
endif()

# The operator's manual: its pictures, its page and its commands.
add_python_tests(doc doc_test.py --auswertung $<TARGET_FILE:umfrage-auswertung>
                 --build $<TARGET_FILE_DIR:umfrage> --testdata ${TESTDATA})

# The release archive, made by CPack into a folder of its own.
add_test(NAME package.linux_archive
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py
          --cpack ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
          --archive ${UMFRAGE_ARCHIVE_NAME}.tar.gz
          --files bin/umfrage bin/umfrage-auswertung share/doc/umfrage/LIESMICH.txt
                  share/doc/umfrage/README.md share/doc/umfrage/anleitung.html
                  share/man/man1/umfrage.1
                  share/man/man1/umfrage-auswertung.1
          --guide share/doc/umfrage/LIESMICH.txt --umfrage bin/umfrage
          --auswertung bin/umfrage-auswertung --version ${PROJECT_VERSION} --testdata ${TESTDATA})

# The manual pages render without a single warning; tools/test-all.sh installs groff.
find_program(GROFF groff)
if(GROFF)
  foreach(page umfrage.1 umfrage-auswertung.1)
    add_test(NAME man.${page}_renders_without_warnings
      COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${PROJECT_BINARY_DIR}/man/${page}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/check_man.cmake)
  endforeach()
else()
  message(WARNING "groff was not found: the manual pages are not checked (apt-get install groff-base)")
endif()
