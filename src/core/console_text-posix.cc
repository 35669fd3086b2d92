#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>

#include "core/console_text.h"
#include "core/text_encoding.h"

bool LocaleUsesUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

ConsoleText::ConsoleText(Scope scope) {
  if (scope == kUnchanged) return;
  if (scope == kTerminalsOnly && isatty(STDOUT_FILENO) == 0) return;
  if (!LocaleUsesUtf8()) return;
  std::cout.flush();
  original_ = std::cout.rdbuf();
  converter_ = std::make_unique<Utf8FromLatin1Buffer>(original_);
  std::cout.rdbuf(converter_.get());
}

ConsoleText::~ConsoleText() {
  if (original_ == nullptr) return;
  std::cout.flush();
  std::cout.rdbuf(original_);
}
