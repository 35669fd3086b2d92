#include "evaluation/commands/message.h"

#include <iostream>

#include "core/output_charset.h"

const char kProgram[] = "umfrage-auswertung";

std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

void Say(std::string_view text) {
  std::string line(kProgram);
  line.append(": ").append(text).push_back('\n');
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
}
