# Installation and release archives: a zip for Windows, a tar.gz for Linux.
include(GNUInstallDirs)

# The operator's guide, with the line ends Windows' Notepad expects.
configure_file(doc/LIESMICH.txt.in LIESMICH.txt NEWLINE_STYLE CRLF @ONLY)

# The operator's manual as one self-contained page, pictures inline, where Python renders it.
find_package(Python3 COMPONENTS Interpreter)
set(UMFRAGE_MANUAL)
if(Python3_FOUND)
  file(GLOB manual_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/bilder/*.png)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/anleitung.html
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/render-manual.py
            ${PROJECT_SOURCE_DIR}/doc/anleitung.md ${CMAKE_CURRENT_BINARY_DIR}/anleitung.html
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/anleitung.md ${PROJECT_SOURCE_DIR}/tools/render-manual.py
            ${manual_pictures}
    COMMENT "Rendering the operator's manual")
  add_custom_target(manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/anleitung.html)
  set(UMFRAGE_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/anleitung.html)
else()
  message(WARNING "Python 3 was not found: the packages carry no anleitung.html")
endif()

if(WIN32)
  install(TARGETS umfrage umfrage-auswertung RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt ${UMFRAGE_MANUAL} DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  install(TARGETS umfrage umfrage-auswertung RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt README.md ${UMFRAGE_MANUAL}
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
