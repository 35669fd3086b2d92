#include "evaluation/comparison/comparison.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <streambuf>

#include "core/output_charset.h"

namespace {

// The evaluator's own words, written in UTF-8 as its source writes them, as the user's
// character set shows them: transliterated in the C locale, code page 1252 on Windows.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

struct Compared {
  ComparisonOutcome::Kind result;
  int side;
  std::string written;
};

Compared Compare(const std::string& first_text, const std::string& second_text,
                 const std::string& first_name = "a.txt",
                 const std::string& second_name = "b.txt") {
  std::istringstream first(first_text);
  std::istringstream second(second_text);
  std::ostringstream out;
  Compared compared{};
  const ComparisonOutcome outcome = CompareTypingFiles(first_name, first, second_name, second, out);
  compared.result = outcome.kind;
  compared.side = outcome.side;
  compared.written = out.str();
  return compared;
}

// The comparison's words between its heading and its verdict.
std::string Body(const std::string& written) {
  const std::size_t start = written.find("\n\n") + 2;
  const std::size_t end = written.rfind("\n\n");
  return written.substr(start, end + 1 - start);
}

// Only the lines a difference shows are read again.
TEST(ShownNumbers, TheLinesOfEachDifference) {
  TypingLines first;
  TypingLines second;
  first.keys = {1, 2, 3, 10, 11, 4, 12, 13, 5, 14};
  second.keys = {1, 3, 2, 10, 11, 4, 4, 12, 13, 9, 14};
  for (std::uint64_t i = 0; i < first.keys.size(); ++i) first.numbers.push_back(i + 1);
  for (std::uint64_t i = 0; i < second.keys.size(); ++i) second.numbers.push_back(i + 11);
  std::vector<Difference> differences;
  ASSERT_TRUE(CompareTypings(first.keys, second.keys, differences));
  std::vector<std::uint64_t> first_numbers;
  std::vector<std::uint64_t> second_numbers;
  ShownNumbers(differences, first, second, first_numbers, second_numbers);
  // The swap of 2 and 3, the doubled 4, 5 changed into 9.
  EXPECT_EQ(first_numbers, (std::vector<std::uint64_t>{2, 3, 9}));
  EXPECT_EQ(second_numbers, (std::vector<std::uint64_t>{12, 13, 16, 20}));
}

// The whole comparison of two small typings, byte for byte, where a difference lies before
// every line both share or just after the first of them.
TEST(CompareTypingFiles, PlacesLinesMissingBeforeAllOthers) {
  const std::string blank_lines(200000, '\n');  // more than the head keeps as a neighbour
  const std::string fewer_blank_lines(100000, '\n');
  const struct {
    std::string first, second, counts, written;
  } cases[] = {
      {"58158110\n147238409\n", "147238409\n", "(2 Zeilen) und b.txt (1 Zeilen)",
       "Unterschied 1: Zeile 1 in a.txt fehlt in b.txt (dort nach dem Anfang)\n"
       "  a.txt: 58158110\n"},
      {"147238409\n", "\n58158110\n147238409\n", "(1 Zeilen) und b.txt (2 Zeilen)",
       "Unterschied 1: Zeile 2 in b.txt fehlt in a.txt (dort nach dem Anfang)\n"
       "  b.txt: 58158110\n"},
      {"147238409\n58158110\n", "147238409\nk.A.\n58158110\n", "(2 Zeilen) und b.txt (3 Zeilen)",
       "Unterschied 1: Zeile 2 in b.txt fehlt in a.txt (dort nach Zeile 1)\n"
       "  b.txt: k.A.\n"},
      {"147238409\n" + blank_lines + "58158110\n", "147238409\n" + blank_lines + "k.A.\n58158110\n",
       "(2 Zeilen) und b.txt (3 Zeilen)",
       "Unterschied 1: Zeile 200002 in b.txt fehlt in a.txt (dort nach Zeile 1)\n"
       "  b.txt: k.A.\n"},
      // The shared line before fewer blank ones is kept as a neighbour: a copy of it is doubled.
      {"147238409\n" + fewer_blank_lines + "58158110\n",
       "147238409\n" + fewer_blank_lines + "147238409\n58158110\n",
       "(2 Zeilen) und b.txt (3 Zeilen)",
       "Unterschied 1: Zeile 100002 in b.txt doppelt erfasst (wie Zeile 1)\n"
       "  b.txt: 147238409\n"},
  };
  for (const auto& c : cases) {
    const Compared compared = Compare(c.first, c.second);
    EXPECT_EQ(compared.result, ComparisonOutcome::kDifferent);
    EXPECT_EQ(compared.written,
              Own("Vergleich von a.txt " + c.counts + ", leere Zeilen nicht gezählt\n\n" +
                  c.written + "\n1 Unterschied: bitte an den Zetteln prüfen.\n"));
  }
}

// One slip skipped and the next mistyped: the mistyped line is aligned with the code its
// typo hint names, the other is the skipped one.
TEST(CompareTypingFiles, AlignsTheLineATypoHintAway) {
  const Compared compared = Compare("245180099\n66482447\n", "66484247\n");
  EXPECT_EQ(compared.result, ComparisonOutcome::kDifferent);
  EXPECT_EQ(Body(compared.written),
            "Unterschied 1: Zeile 1 in a.txt fehlt in b.txt (dort nach dem Anfang)\n"
            "  a.txt: 245180099\n"
            "Unterschied 2: Zeile 2 in a.txt, Zeile 1 in b.txt\n"
            "  a.txt: 66482447\n"
            "  b.txt: 66484247\n"
            "  Der Tippfehler steckt in b.txt: vielleicht 66482447, wie in a.txt.\n");
  // The other way round, and with the slip in the first typing.
  EXPECT_EQ(Body(Compare("66484247\n", "245180099\n66482447\n").written),
            "Unterschied 1: Zeile 1 in b.txt fehlt in a.txt (dort nach dem Anfang)\n"
            "  b.txt: 245180099\n"
            "Unterschied 2: Zeile 1 in a.txt, Zeile 2 in b.txt\n"
            "  a.txt: 66484247\n"
            "  b.txt: 66482447\n"
            "  Der Tippfehler steckt in a.txt: vielleicht 66482447, wie in b.txt.\n");
}

// Lines that differ only after the part a message shows are shown again from where they
// differ; lines that differ only past the line bound are the same line, as entry reads them.
TEST(CompareTypingFiles, ShowsWhereLongLinesDiffer) {
  const std::string start(50, 'x');
  const Compared late = Compare(start + "abc\n", start + "abd\n");
  EXPECT_EQ(Body(late.written),
            "Unterschied 1: Zeile 1 in a.txt, Zeile 1 in b.txt\n"
            "  a.txt: " +
                std::string(40, 'x') +
                "...\n"
                "  b.txt: " +
                std::string(40, 'x') +
                "...\n"
                "  Verschieden erst ab Zeichen 53:\n"
                "  a.txt: ...xxxxxxxxabc\n"  // ten characters before where they differ
                "  b.txt: ...xxxxxxxxabd\n");
  const std::string longest(kMaxLineLength, '7');
  EXPECT_EQ(Compare(longest + "1\n", longest + "2\n").result, ComparisonOutcome::kSame);
  const Compared cut = Compare(longest + "\n", longest + "1\n");
  EXPECT_EQ(cut.result, ComparisonOutcome::kDifferent);
  EXPECT_NE(cut.written.find("Verschieden erst ab Zeichen 1025:"), std::string::npos)
      << cut.written;
}

// The heading names each file as given, the differences by its name alone.
TEST(CompareTypingFiles, NamesEachFileOnceInFull) {
  const Compared compared =
      Compare("147238409\n", "261720420\n", "Z:\\Umfrage\\codes-a.txt", "Z:\\Umfrage\\codes-b.txt");
  EXPECT_EQ(compared.written,
            Own("Vergleich von Z:\\Umfrage\\codes-a.txt (1 Zeilen) und Z:\\Umfrage\\codes-b.txt\n"
                "  (1 Zeilen), leere Zeilen nicht gezählt\n\n"
                "Unterschied 1: Zeile 1 in codes-a.txt, Zeile 1 in codes-b.txt\n"
                "  codes-a.txt: 147238409\n"
                "  codes-b.txt: 261720420\n"
                "\n1 Unterschied: bitte an den Zetteln prüfen.\n"));
}

// A typing past a bound is refused, with the bound named, before anything is written.
TEST(CompareTypingFiles, RefusesTypingsPastABound) {
  std::string many;
  for (std::size_t i = 0; i <= kMostKeyedLines; ++i) many += "1\n";
  const Compared too_many = Compare("2\n", many);
  EXPECT_EQ(too_many.result, ComparisonOutcome::kTooManyLines);
  EXPECT_EQ(too_many.side, 1);
  EXPECT_STREQ(BoundPassedText(too_many.result), kTooManyLinesText);
  EXPECT_EQ(too_many.written, "");
  many.pop_back();
  many.pop_back();  // as many lines as the bound allows
  EXPECT_EQ(Compare(many, "2\n" + many.substr(2)).result, ComparisonOutcome::kDifferent);
}

// A stream that cannot go back to its start, as a pipe.
class OneWay : public std::streambuf {
 public:
  explicit OneWay(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

TEST(Rereadable, HoldsAPipeUpToItsBound) {
  const std::string text(200000, '1');
  OneWay pipe(text);
  std::istream in(&pipe);
  bool too_long = true;
  const std::unique_ptr<std::istream> copy = Rereadable(in, text.size(), too_long);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(too_long);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*copy), {}), text);
  OneWay longer(text + "1");
  std::istream longer_in(&longer);
  EXPECT_EQ(Rereadable(longer_in, text.size(), too_long), nullptr);
  EXPECT_TRUE(too_long);
  std::istringstream file(text);  // a stream that can go back is read where it is
  EXPECT_EQ(Rereadable(file, 1, too_long), nullptr);
  EXPECT_FALSE(too_long);
}

}  // namespace
