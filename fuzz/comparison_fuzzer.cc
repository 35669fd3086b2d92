// The comparison of two typings over the fuzzer's bytes: the edit search checked against a
// plain longest-common-subsequence count (a valid script, and a shortest one, or a refusal
// only past its cap), the differences named from it checked to cover exactly the edited
// lines, and the whole comparison of two texts run to its end.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/comparison/comparison.h"
#include "evaluation/comparison/differences.h"
#include "evaluation/comparison/edit_script.h"
#include "testing/edit_script_check.h"

namespace {

// Small enough for the quadratic count.
constexpr std::size_t kMostKeys = 64;

// Each line named by the differences at most once, a swap's two lines in the other order,
// a doubled line equal to its copy, and the lines not named equal in both, in order.
bool NamesEachEditedLineOnce(const Keys& a, const Keys& b, const std::vector<Difference>& found) {
  std::vector<bool> named_a(a.size());
  std::vector<bool> named_b(b.size());
  const auto name = [](std::vector<bool>& named, std::ptrdiff_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= named.size()) return false;
    if (named[static_cast<std::size_t>(index)]) return false;
    named[static_cast<std::size_t>(index)] = true;
    return true;
  };
  for (const Difference& d : found) {
    const std::size_t lines = d.kind == Difference::kSwapped ? 2 : 1;
    for (std::size_t k = 0; k < lines; ++k) {
      const auto offset = static_cast<std::ptrdiff_t>(k);
      if (d.first >= 0 && !name(named_a, d.first + offset)) return false;
      if (d.second >= 0 && !name(named_b, d.second + offset)) return false;
    }
    if (d.kind == Difference::kSwapped &&
        (a[static_cast<std::size_t>(d.first)] != b[static_cast<std::size_t>(d.second) + 1] ||
         a[static_cast<std::size_t>(d.first) + 1] != b[static_cast<std::size_t>(d.second)])) {
      return false;
    }
    if (d.kind == Difference::kDoubled) {
      const Keys& side = d.first >= 0 ? a : b;
      const std::ptrdiff_t index = d.first >= 0 ? d.first : d.second;
      if (d.like < 0 || static_cast<std::size_t>(d.like) >= side.size() ||
          side[static_cast<std::size_t>(index)] != side[static_cast<std::size_t>(d.like)]) {
        return false;
      }
    }
  }
  Keys kept_a;
  Keys kept_b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!named_a[i]) kept_a.push_back(a[i]);
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!named_b[j]) kept_b.push_back(b[j]);
  }
  return kept_a == kept_b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte: where the second sequence starts, and the cap; then one key a byte.
  const std::size_t split = 1 + data[0] % (size - 1);
  const std::size_t cap = 2 * static_cast<std::size_t>(data[1] % 40);
  Keys a;
  Keys b;
  for (std::size_t i = 1; i < size && a.size() + b.size() < 2 * kMostKeys; ++i) {
    (i < split ? a : b).push_back(data[i] % 6);
  }
  std::vector<Edit> edits;
  const std::size_t shortest = a.size() + b.size() - 2 * CommonLength(a, b);
  if (ShortestEdit(a, b, cap, edits)) {
    if (shortest > cap || !EditScriptProblem(a, b, edits).empty()) std::abort();
  } else if (shortest <= cap || !edits.empty()) {
    std::abort();
  }

  // Keys a slip apart, as a typo hint names them: an odd key for the even one below it.
  const HintOf hint = [](std::uint64_t key) -> std::optional<std::uint64_t> {
    if (key % 2 == 1) return key - 1;
    return std::nullopt;
  };
  std::vector<Difference> differences;
  if (!CompareTypings(a, b, differences, hint)) {
    if (shortest <= static_cast<std::size_t>(kMostEdits)) std::abort();
  } else if (!NamesEachEditedLineOnce(a, b, differences)) {
    std::abort();
  }

  // The bytes as two typings, split where the first byte says.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::istringstream first(std::string(bytes.substr(0, split - 1)));
  std::istringstream second(std::string(bytes.substr(split - 1)));
  std::ostringstream out;
  const ComparisonOutcome::Kind result =
      CompareTypingFiles("a.txt", first, "b.txt", second, out).kind;
  if (result != ComparisonOutcome::kSame && result != ComparisonOutcome::kDifferent) std::abort();
  if ((result == ComparisonOutcome::kSame) !=
      (out.str().find("Keine Unterschiede") != std::string::npos)) {
    std::abort();
  }
  return 0;
}
