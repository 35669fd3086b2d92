# Renders a manual page as man does and fails on any warning groff gives (-ww: all of them).
execute_process(COMMAND ${GROFF} -ww -z -man ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}: groff says:\n${warnings}")
endif()
file(READ ${PAGE} page)
if(NOT page MATCHES "\\.TH [^\n]* \"umfrage [0-9]+\\.[0-9]+\\.[0-9]+\"")
  message(FATAL_ERROR "${PAGE}: no version in its title line")
endif()
