/*
 * Joins prefix, text and line end in one string before std::cerr gets any of it.
 */
#include "evaluation/commands/message.h"

#include <iostream>
#include <string>

const char kProgram[] = "umfrage-auswertung";

void Say(std::string_view text) {
  std::string line(kProgram);
  line.append(": ").append(text).push_back('\n');
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
}
