// The line parse and the typo hints over the fuzzer's bytes at their exact size, with
// nothing after them, so that AddressSanitizer sees a read one byte too far.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "evaluation/reading/code_line.h"
#include "evaluation/reading/typo_hint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  DecodedCode decoded{};
  const LineResult result = ParseCodeLine(line, decoded);
  static_cast<void>(result);  // what matters here is that neither reads past the line
  const std::optional<std::int32_t> hint = TypoHint(line);
  // A hint names a code with five answers, which the line parse then takes.
  if (hint) {
    DecodedCode hinted{};
    if (!DecodeInto(*hint, hinted) || hinted.status != CodeStatus::kFiveAnswers) std::abort();
  }
  return 0;
}
