#include "evaluation/reading/printable.h"

std::string Printable(std::string_view text, std::size_t at_most) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  const std::string_view kept = text.substr(0, at_most);
  for (char c : kept) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  if (kept.size() < text.size()) shown += "...";
  return shown;
}
