# Installation and release archives: a zip for Windows, a tar.gz for Linux.
include(GNUInstallDirs)

# The operator's guide, with the line ends Windows' Notepad expects.
configure_file(doc/LIESMICH.txt.in LIESMICH.txt NEWLINE_STYLE CRLF @ONLY)

if(WIN32)
  install(TARGETS umfrage umfrage-auswertung RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  install(TARGETS umfrage umfrage-auswertung RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt README.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The manual pages, German, with the version from project().
  foreach(page umfrage.1 umfrage-auswertung.1)
    configure_file(doc/${page}.in man/${page} @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_PACKAGE_VENDOR "umfrage")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fragebogen auf der Konsole und seine Auswertung")
set(UMFRAGE_ARCHIVE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${UMFRAGE_ARCHIVE_NAME})
set(CPACK_STRIP_FILES TRUE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
