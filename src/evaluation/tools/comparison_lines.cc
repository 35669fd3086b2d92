#include "evaluation/tools/comparison_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/participant_code.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"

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

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsClassicBlank);
}

}  // namespace

std::optional<LineKey> LineKeys::KeyOf(std::string_view line) {
  const std::string_view text = TrimmedLine(line);
  if (text.empty()) return std::nullopt;
  if (const std::optional<std::int32_t> value = PlainInteger(text)) return ValueKey(*value);
  // A text too long for a code is no code, as the evaluation rejects it unread.
  DecodedCode decoded{};
  if (text.size() <= kMaxLineLength && ParseCodeLine(text, decoded) == LineResult::kCode) {
    return ValueKey(decoded.code);
  }
  return texts_.emplace(std::string(text), kFirstTextKey + texts_.size()).first->second;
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

bool TypingReader::NextLine(std::string_view& line) {
  long_line_.clear();
  bool gathering = false;
  for (;;) {
    const char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* const newline = static_cast<const char*>(std::memchr(begin, '\n', available));
    if (newline != nullptr || (ended_ && (available != 0 || gathering))) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
      begin_ += length + (newline != nullptr ? 1 : 0);
      ++number_;
      if (gathering) {
        long_line_.append(begin, length);
        line = long_line_;
      } else {
        line = std::string_view(begin, length);
      }
      return true;
    }
    if (available >= block_size_) {
      // Longer than a block: gathered in memory, so that all of it is compared.
      long_line_.append(begin, available);
      gathering = true;
      begin_ = end_;
    }
    if (!Refill(begin_) && end_ == begin_ && !gathering) return false;
  }
}

bool TypingReader::Rewind() {
  if (!bytes_.Rewind()) return false;
  begin_ = end_;  // nothing left: the next read fills the buffer from its front
  ended_ = false;
  number_ = 0;
  return true;
}

namespace {

// Keys every later line of one typing.
bool KeyRest(TypingReader& reader, LineKeys& keys, TypingLines& lines) {
  std::string_view line;
  while (reader.NextLine(line)) {
    const std::optional<LineKey> key = keys.KeyOf(line);
    if (!key) continue;
    lines.keys.push_back(*key);
    lines.numbers.push_back(reader.number());
  }
  return !reader.failed();
}

}  // namespace

std::optional<int> ReadTypings(TypingReader& first, TypingReader& second, LineKeys& keys,
                               TypingLines& first_lines, TypingLines& second_lines) {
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
    if (!KeyRest(r, keys, lines)) return side;
  }
  return std::nullopt;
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
    do {
      if (!reader.NextLine(line)) return false;
    } while (reader.number() != number);
    shown[number] = ShownLine(line);
  }
  return !reader.failed();
}
