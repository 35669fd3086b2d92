/*
 * Finds the charset of the user's locale by switching LC_CTYPE to the environment's, asking for
 * its codeset and switching back.
 */
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

#include "core/output_charset.h"

Charset CharsetOfEnvironment() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because a later setlocale may overwrite the string returned here.
  const std::string previous = current != nullptr ? current : "C";
  // Stays ASCII where the locale cannot be set or its codeset is not listed below.
  Charset charset = Charset::kAscii;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8") {
      charset = Charset::kUtf8;
    } else if (codeset == "ISO-8859-1" || codeset == "ISO-8859-15") {
      charset = Charset::kLatin1;
    } else if (codeset == "CP1252") {
      charset = Charset::kWindows1252;
    }
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return charset;
}
