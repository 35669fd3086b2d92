# Fails unless the .exe PROGRAM carries a version resource with these strings, which are
# stored as UTF-16 little-endian: ProductName, FileDescription, FileVersion and VERSION.
cmake_minimum_required(VERSION 3.25)
file(READ ${PROGRAM} binary HEX)
foreach(text ProductName FileDescription FileVersion ProductVersion "${DESCRIPTION}" ${VERSION})
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" utf16 "${ascii}")
  string(FIND "${binary}" "${utf16}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} has no \"${text}\" in a version resource")
  endif()
endforeach()
