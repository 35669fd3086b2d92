#include <unistd.h>

#include <iostream>

#include "core/console_text.h"
#include "core/text_encoding.h"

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
