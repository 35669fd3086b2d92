#include <unistd.h>

#include <iostream>

#include "core/console_text.h"
#include "core/output_charset.h"
#include "core/text_encoding.h"

ConsoleText::ConsoleText(Scope scope, std::ostream& out) : out_(out) {
  if (scope == kUnchanged) return;
  const bool to_terminal = &out == &std::cout && isatty(STDOUT_FILENO) != 0;
  if (scope == kTerminalsOnly && !to_terminal) return;
  if (CharsetOfEnvironment() != Charset::kUtf8) return;
  // What the buffer already holds goes out first, as the converter writes into it.
  original_ = out_.rdbuf();
  converter_ = std::make_unique<Utf8FromLatin1Buffer>(original_);
  out_.rdbuf(converter_.get());
}

ConsoleText::~ConsoleText() {
  if (original_ == nullptr) return;
  out_.flush();
  // rdbuf() clears the stream's state, which may tell of a failed write.
  const std::ios::iostate state = out_.rdstate();
  out_.rdbuf(original_);
  out_.setstate(state);
}
