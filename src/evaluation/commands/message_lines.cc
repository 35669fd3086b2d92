#include "evaluation/commands/message_lines.h"

#include "core/unicode_properties.h"

namespace {

constexpr char kContinued[] = "  ";

// The columns of the character that begins at line[at]; 0 for the later bytes of one. In
// UTF-8 a wide character takes two, a combining mark none; in the other character sets
// every byte is a character of one column.
std::size_t ColumnsAt(std::string_view line, std::size_t at, Charset charset) {
  if (charset != Charset::kUtf8) return 1;
  if ((static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) return 0;
  const Utf8Sequence sequence = Utf8SequenceAt(line, at);
  return sequence.length == 0 ? 1 : ColumnsOf(sequence.code_point);
}

// Holds each line until its end, then passes it on broken.
class LineBreaker : public std::streambuf {
 public:
  explicit LineBreaker(std::streambuf* target) : target_(target), charset_(UserCharset()) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    if (byte != '\n') {
      line_ += byte;
      return c;
    }
    const std::string broken = BrokenIntoLines(line_, charset_) + '\n';
    line_.clear();
    const auto size = static_cast<std::streamsize>(broken.size());
    return target_->sputn(broken.data(), size) == size ? c : traits_type::eof();
  }

  // Standard error is flushed after every piece of a message: a line not yet ended waits
  // for its end, as only the whole line can be broken.
  int sync() override { return target_->pubsync(); }

 public:
  // What is left of a line not ended, as it is, at the end; false when it is lost.
  bool WriteRest() {
    const auto size = static_cast<std::streamsize>(line_.size());
    return target_->sputn(line_.data(), size) == size && target_->pubsync() == 0;
  }

 private:
  std::streambuf* target_;
  const Charset charset_;
  std::string line_;
};

}  // namespace

std::string BrokenIntoLines(std::string_view line, Charset charset) {
  std::string broken;
  std::size_t start = 0;  // of the line being filled
  std::size_t columns = 0;
  std::size_t limit = kMessageColumns;
  std::size_t last_blank = std::string_view::npos;
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) last_blank = at;
    columns += ColumnsAt(line, at, charset);
    if (columns <= limit || last_blank == std::string_view::npos) continue;
    broken.append(line.substr(start, last_blank - start)).append("\n").append(kContinued);
    start = last_blank + 1;
    last_blank = std::string_view::npos;
    limit = kMessageColumns - (sizeof kContinued - 1);
    columns = 0;
    for (std::size_t i = start; i <= at; ++i) columns += ColumnsAt(line, i, charset);
  }
  return broken.append(line.substr(start));
}

// No flush first: what the stream's own buffer holds still goes out before the broken
// lines, which pass through that buffer too.
MessageLines::MessageLines(std::ostream& errors, bool on_terminal) : errors_(errors) {
  if (!on_terminal) return;
  original_ = errors_.rdbuf();
  breaker_ = std::make_unique<LineBreaker>(original_);
  errors_.rdbuf(breaker_.get());
}

MessageLines::~MessageLines() {
  if (original_ == nullptr) return;
  if (!static_cast<LineBreaker*>(breaker_.get())->WriteRest()) errors_.setstate(std::ios::badbit);
  const std::ios::iostate state = errors_.rdstate();
  errors_.rdbuf(original_);
  errors_.setstate(state);
}
