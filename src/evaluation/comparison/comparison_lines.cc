#include "evaluation/comparison/comparison_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "core/participant_code.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"
#include "evaluation/reading/typo_hint.h"

namespace {

// Most digits of a code; any number of at most nine digits is an int32 too.
constexpr std::size_t kMostDigits = 9;

LineKey ValueKey(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// An integer of at most nine digits as it is written when nothing is added to it: an
// optional minus, then digits without a leading zero. Its text is then the same for the
// same value, so its value can stand for it whether it is a code or not, without the full
// parse. Longer integers are no codes and are keyed as texts.
std::optional<std::int32_t> PlainInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > kMostDigits || digits.front() == '0') return std::nullopt;
  std::int32_t magnitude = 0;
  for (const char c : digits) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
  }
  return negative ? -magnitude : magnitude;
}

// The table of texts starts small, as most typings hold codes only.
constexpr std::size_t kFirstSlots = 64;

bool MayBeCode(std::string_view text) {
  return !text.empty() &&
         (IsDecimalDigit(text.front()) || text.front() == '+' || text.front() == '-');
}

// A hash of a whole text, eight bytes a step: texts are short, and std::hash's bytewise
// tail costs more than the table's search.
std::uint64_t HashOf(std::string_view text) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  const auto mix = [](std::uint64_t hash, std::uint64_t chunk) {
    hash = (hash ^ chunk) * kMultiplier;
    return hash ^ (hash >> 29);
  };
  const auto load = [](const char* at) {
    std::uint64_t chunk;
    std::memcpy(&chunk, at, sizeof chunk);
    return chunk;
  };
  std::uint64_t hash = text.size() * kMultiplier;
  const std::size_t size = text.size();
  if (size >= 8) {
    std::size_t at = 0;
    for (; at + 8 < size; at += 8) hash = mix(hash, load(text.data() + at));
    hash = mix(hash, load(text.data() + size - 8));  // the last eight, over some seen already
  } else {
    std::uint64_t chunk = 0;
    for (std::size_t at = 0; at < size; ++at) {
      chunk |= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at);
    }
    hash = mix(hash, chunk);
  }
  // The table's slot comes from the low bits: all the bytes mixed into them.
  hash *= kMultiplier;
  return hash ^ (hash >> 32);
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsClassicBlank);
}

}  // namespace

LineKeys::LineKeys(std::size_t most_text_bytes)
    : most_text_bytes_(std::min<std::size_t>(most_text_bytes, UINT32_MAX)) {}

static_assert(LineKeys::kTextOverhead >= std::size_t{4} * 16,
              "a slot of 16 bytes, at worst a quarter in use");

std::optional<LineKey> LineKeys::KeyOf(std::string_view line, bool cut) {
  if (line.size() > kMaxLineLength) {
    line = line.substr(0, kMaxLineLength);
    cut = true;
  }
  const std::string_view text = TrimmedLine(line);
  if (text.empty() && !cut) return std::nullopt;
  if (cut) {
    // A line cut short is no code; an LF, which no line holds, sets it apart from its start.
    std::string marked(text);
    marked += '\n';
    return TextKey(marked);
  }
  if (const std::optional<std::int32_t> value = PlainInteger(text)) return ValueKey(*value);
  // A code, in groups or not, starts with its sign or its first digit: most texts are
  // known for none at their first byte, without the full parse.
  if (MayBeCode(text)) {
    DecodedCode decoded{};
    if (ParseCodeLine(text, decoded) == LineResult::kCode) return ValueKey(decoded.code);
  }
  return TextKey(text);
}

std::optional<LineKey> LineKeys::TextKey(std::string_view text) {
  if (slots_.empty()) Grow();
  const std::uint64_t hash = HashOf(text);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  for (;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.length == 0) break;
    if (slot.hash == hash && slot.length == text.size() &&
        std::memcmp(texts_.data() + slot.at, text.data(), text.size()) == 0) {
      return kFirstTextKey + slot.at;
    }
  }
  if (held_ + text.size() + kTextOverhead > most_text_bytes_) {
    full_ = true;
    return std::nullopt;
  }
  held_ += text.size() + kTextOverhead;
  const auto start = static_cast<std::uint32_t>(texts_.size());
  texts_.append(text);
  slots_[at] = {hash, start, static_cast<std::uint32_t>(text.size())};
  if (2 * ++used_ > slots_.size()) Grow();
  return kFirstTextKey + start;
}

void LineKeys::Grow() {
  const std::size_t size = slots_.empty() ? kFirstSlots : 2 * slots_.size();
  std::vector<Slot> slots(size, Slot{0, 0, 0});
  for (const Slot& slot : slots_) {
    if (slot.length == 0) continue;
    std::size_t at = static_cast<std::size_t>(slot.hash) & (size - 1);
    while (slots[at].length != 0) at = (at + 1) & (size - 1);
    slots[at] = slot;
  }
  slots_ = std::move(slots);
}

bool HasFiveAnswers(LineKey key) {
  DecodedCode decoded{};
  return key < kFirstTextKey &&
         DecodeInto(static_cast<std::int32_t>(static_cast<std::uint32_t>(key)), decoded) &&
         decoded.status == CodeStatus::kFiveAnswers;
}

bool TypingBytes::Rewind() {
  in_.clear();
  if (!in_.seekg(start_)) return false;  // also where the start was never known
  decoder_.Restart();
  return true;
}

// A block holds the decoder's first read.
static_assert(TextDecoder::kDetectionBytes <= kMaxLineLength);

TypingReader::TypingReader(std::istream& in, std::size_t block_size)
    : bytes_(in),
      block_size_(std::max(block_size, kMaxLineLength)),
      buffer_(new char[2 * block_size_]) {}

bool TypingReader::Refill(std::size_t from) {
  if (ended_) return false;
  std::memmove(buffer_.get(), buffer_.get() + from, end_ - from);
  begin_ -= from;
  end_ -= from;
  const std::size_t room = std::min(block_size_, 2 * block_size_ - end_);
  const std::size_t got = room == 0 ? 0 : bytes_.Read(buffer_.get() + end_, room);
  end_ += got;
  if (got == 0 && room != 0) ended_ = true;
  return got != 0;
}

bool TypingReader::NextLineAfterRefill(std::string_view& line) {
  cut_ = false;
  for (;;) {
    const char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* const newline = static_cast<const char*>(std::memchr(begin, '\n', available));
    if (newline != nullptr || (ended_ && available != 0)) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
      begin_ += length + (newline != nullptr ? 1 : 0);
      ++number_;
      cut_ = length > kMaxLineLength;
      line = std::string_view(begin, std::min(length, kMaxLineLength));
      return true;
    }
    if (available > kMaxLineLength) {
      // Longer than any code: its start is kept and the rest read past, in bounded memory.
      cut_line_.assign(begin, kMaxLineLength);
      begin_ = end_;
      SkipRestOfLine();
      ++number_;
      cut_ = true;
      line = cut_line_;
      return true;
    }
    if (!Refill(begin_) && end_ == begin_) return false;
  }
}

bool TypingReader::SkipLines(std::uint64_t count) {
  bool begun = false;  // bytes of a line whose LF has not come yet
  while (count > 0) {
    const char* const begin = buffer_.get() + begin_;
    const auto* const newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin_));
    if (newline != nullptr) {
      begin_ = static_cast<std::size_t>(newline - buffer_.get()) + 1;
      ++number_;
      --count;
      begun = false;
      continue;
    }
    begun = begun || begin_ != end_;
    begin_ = end_;
    if (!Refill(begin_)) {
      if (begun) {  // the last line, without an LF
        ++number_;
        --count;
      }
      return count == 0;
    }
  }
  return true;
}

void TypingReader::SkipRestOfLine() {
  for (;;) {
    const char* const begin = buffer_.get() + begin_;
    const auto* const newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin_));
    if (newline != nullptr) {
      begin_ = static_cast<std::size_t>(newline - buffer_.get()) + 1;
      return;
    }
    begin_ = end_;
    if (!Refill(begin_)) return;
  }
}

bool TypingReader::Rewind() {
  if (!bytes_.Rewind()) return false;
  begin_ = end_;  // nothing left: the next read fills the buffer from its front
  ended_ = false;
  number_ = 0;
  return true;
}

ReadFailure TypingReader::KeyRest(LineKeys& keys, TypingLines& lines, std::size_t most_lines,
                                  int side) {
  std::string_view line;
  while (NextLine(line)) {
    const std::optional<LineKey> key = keys.KeyOf(line, cut_);
    if (keys.full()) return {ReadFailure::kTooManyTexts, side};
    if (!key) continue;
    if (lines.keys.size() == most_lines) return {ReadFailure::kTooManyLines, side};
    lines.keys.push_back(*key);
    lines.numbers.push_back(number_);
  }
  return {failed() ? ReadFailure::kUnreadable : ReadFailure::kNone, side};
}

ReadFailure TypingReader::ReadBoth(TypingReader& first, TypingReader& second, LineKeys& keys,
                                   TypingLines& first_lines, TypingLines& second_lines,
                                   std::size_t most_lines) {
  // Both are read side by side while their bytes agree, and the lines in the agreeing part
  // are only counted: identical typings cost one pass without a parse. `kept` is where the
  // last agreeing non-blank line starts in each buffer, read again as the first keyed line
  // so that a difference right after the head has its neighbour.
  struct Kept {
    std::array<std::size_t, 2> at;  // in each typing's buffer
    std::uint64_t number;
  };
  std::optional<Kept> kept;
  std::uint64_t head = 0;
  std::uint64_t head_number = 0;
  std::uint64_t number = 0;  // of the lines before the current one
  std::size_t compared = 0;  // bytes of the current line found equal in both
  const std::array reader = {&first, &second};
  for (;;) {
    const std::size_t have = std::min(first.end_ - first.begin_, second.end_ - second.begin_);
    if (compared == have) {
      bool more = false;
      bool full = false;
      for (int side = 0; side < 2; ++side) {
        TypingReader& r = *reader[side];
        if (r.end_ - r.begin_ != have) continue;
        const std::size_t from = kept ? kept->at[side] : r.begin_;
        // A line as long as both blocks leaves no room: keyed as it comes from here on.
        if (r.end_ - from == 2 * r.block_size_) full = true;
        if (full) break;
        more = r.Refill(from) || more;
        if (kept) kept->at[side] = 0;
      }
      if (!more || full) break;
      continue;
    }
    const char* const a = first.buffer_.get() + first.begin_;
    const char* const b = second.buffer_.get() + second.begin_;
    const std::size_t equal =
        static_cast<std::size_t>(std::mismatch(a + compared, a + have, b + compared).first - a);
    // Every whole line inside the equal bytes is common.
    std::size_t line_start = 0;
    for (;;) {
      const auto* const newline =
          static_cast<const char*>(std::memchr(a + compared, '\n', equal - compared));
      if (newline == nullptr) break;
      const std::size_t end = static_cast<std::size_t>(newline - a);
      ++number;
      if (!IsBlank(std::string_view(a + line_start, end - line_start))) {
        if (kept) {
          ++head;
          head_number = kept->number;
        }
        kept = Kept{{first.begin_ + line_start, second.begin_ + line_start}, number};
      }
      compared = end + 1;
      line_start = compared;
    }
    first.begin_ += line_start;
    second.begin_ += line_start;
    compared = equal - line_start;
    // Far behind the current line, the kept one would crowd the buffer: counted instead.
    if (kept && first.begin_ - kept->at[0] > first.block_size_ / 2) {
      ++head;
      head_number = kept->number;
      kept.reset();
    }
    if (equal < have) break;
  }
  for (int side = 0; side < 2; ++side) {
    TypingReader& r = *reader[side];
    TypingLines& lines = side == 0 ? first_lines : second_lines;
    lines.head = head;
    lines.head_number = head_number;
    if (kept) {
      r.begin_ = kept->at[side];
      r.number_ = kept->number - 1;
    } else {
      r.number_ = number;
    }
    const ReadFailure failure = r.KeyRest(keys, lines, most_lines, side);
    if (failure.kind != ReadFailure::kNone) return failure;
  }
  return {};
}

bool ReadShownLines(TypingReader& reader, const std::vector<std::uint64_t>& numbers,
                    std::map<std::uint64_t, std::string>& shown) {
  if (numbers.empty()) return true;
  if (!reader.Rewind()) return false;
  std::vector<std::uint64_t> wanted = numbers;
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::string_view line;
  for (const std::uint64_t number : wanted) {
    if (number <= reader.number() || !reader.SkipLines(number - reader.number() - 1) ||
        !reader.NextLine(line)) {
      return false;
    }
    shown[number] = std::string(TrimmedLine(line));
  }
  return !reader.failed();
}

std::optional<LineKey> HintedKey(LineKey key) {
  if (key >= kFirstTextKey || HasFiveAnswers(key)) return std::nullopt;
  const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
  if (value < 0) return std::nullopt;
  const std::optional<std::int32_t> hint = TypoHint(std::to_string(value));
  if (!hint) return std::nullopt;
  return ValueKey(*hint);
}
