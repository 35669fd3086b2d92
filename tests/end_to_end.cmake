# The real built programs, in fresh working directories; each case is its own CTest test
# so the slow ones (every run holds the welcome pause) run side by side.
set(E2E_ARGS --umfrage $<TARGET_FILE:umfrage> --testdata ${PROJECT_SOURCE_DIR}/testdata)

foreach(case
    golden_output_and_full_pause
    left_over_file_is_removed_and_ignored
    folder_that_cannot_be_written
    stale_file_that_cannot_be_deleted_or_written
    file_that_cannot_be_deleted_is_emptied
    no_standard_input
    binary_noise)
  add_test(NAME e2e.${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e_test.py ${E2E_ARGS}
            EndToEnd.test_${case})
endforeach()

set(TERMINAL_ARGS --umfrage $<TARGET_FILE:umfrage> --auswertung $<TARGET_FILE:umfrage-auswertung>
                  --testdata ${PROJECT_SOURCE_DIR}/testdata)
add_test(NAME e2e.real_terminal
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.py ${TERMINAL_ARGS}
          RealTerminal)
add_test(NAME evaluation.real_terminal
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.py ${TERMINAL_ARGS}
          EvaluationInTerminal)

foreach(case Outputs BadInput FromTheQuestionnaire)
  add_test(NAME evaluation.${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/evaluation_test.py
            --auswertung $<TARGET_FILE:umfrage-auswertung> --umfrage $<TARGET_FILE:umfrage>
            --testdata ${PROJECT_SOURCE_DIR}/testdata --version ${PROJECT_VERSION} ${case})
endforeach()

# The HTML report in a real browser; tools/test-all.sh installs Chromium.
find_program(CHROMIUM NAMES chromium chromium-browser)
if(CHROMIUM)
  foreach(case test_dom_holds_every_heading_and_count test_screenshot_is_not_blank)
    add_test(NAME browser.${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/browser_test.py
              --auswertung $<TARGET_FILE:umfrage-auswertung>
              --testdata ${PROJECT_SOURCE_DIR}/testdata --chromium ${CHROMIUM} Browser.${case})
  endforeach()
else()
  message(WARNING "Chromium was not found: the HTML report is not tested in a browser "
                  "(apt-get install chromium)")
endif()

# The release archive, made by CPack into a folder of its own.
add_test(NAME package.linux_archive
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py
          --cpack ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
          --archive ${UMFRAGE_ARCHIVE_NAME}.tar.gz
          --files bin/umfrage bin/umfrage-auswertung share/doc/umfrage/LIESMICH.txt
                  share/doc/umfrage/README.md
          --guide share/doc/umfrage/LIESMICH.txt --umfrage bin/umfrage
          --auswertung bin/umfrage-auswertung --version ${PROJECT_VERSION})
