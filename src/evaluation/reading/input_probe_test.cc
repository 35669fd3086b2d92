/*
 * Checks that an input can be judged by its beginning and still be read whole. TakeStart removes
 * the blanks and first line from a stream, KindOfStart judges that text, and StartThenRest puts it
 * back before what the same stream buffer still holds, so the start must be taken before the
 * wrapper is built. Tables of inputs cover the boundaries between kinds and block sizes, and a
 * buffer that throws stands for a file whose reading breaks off.
 */
#include "evaluation/reading/input_probe.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(KindOfStart, KnowsEachOutputByItsHeadAndNothingByOneByte) {
  const struct {
    // A std::string, since some starts hold a NUL that a plain C string would end at. The case
    // "147", NUL, "238409", LF passes its length of 11 for that reason, and its literal is split
    // because "\0" followed by "23" would be read as one octal escape.
    std::string start;
    // Near misses mark the limits: "<html" counts even when cut off there, "<htmlx>" does not; a
    // list line needs five answers, so four give kCodes, as does a last answer of 6.
    InputKind kind;
  } cases[] = {
      {"<!DOCTYPE html>\n<html lang=\"de\">\n", InputKind::kHtml},
      {"\xEF\xBB\xBF  <!doctype HTML>\r\n", InputKind::kHtml},
      {"\n\t<html>", InputKind::kHtml},
      {"<HTML lang=de>\n", InputKind::kHtml},
      {"<html", InputKind::kHtml},
      {"<htmlx>\n", InputKind::kCodes},
      {"<147238409\n", InputKind::kCodes},  // a slip beside the left Shift key
      {"<p>\n", InputKind::kCodes},
      {"<\n", InputKind::kCodes},
      {"code,antwortzahl,frage1,frage2,frage3,frage4,frage5,status\r\n", InputKind::kCsv},
      {"code;antwortzahl;frage1\r\n", InputKind::kCsv},
      {"\xEF\xBB\xBF"
       "datei\tcode\tantwortzahl\r\n",
       InputKind::kCsv},
      {"frage_a,antwort_a,frage_b,antwort_b,anzahl\r\n", InputKind::kCsv},
      {"codeXantwortzahl\n", InputKind::kCodes},
      {"code_antwortzahl\n", InputKind::kCodes},
      {"code1antwortzahl\n", InputKind::kCodes},
      {"code\n", InputKind::kCodes},
      {"\xEF\xBB\xBF* Encoding: UTF-8.\n", InputKind::kSpss},
      {"* Teilnehmercodes der Umfrage als SPSS-Datensatz\n", InputKind::kSpss},
      {"# Teilnehmercodes der Umfrage als R-Datensatz, von umfrage-auswertung\n", InputKind::kR},
      {"# meine Codes\n", InputKind::kCodes},
      {"Auswertung vom 23.12.2026, 04:26 Uhr (umfrage-auswertung 1.0.0)\n", InputKind::kTable},
      {"147238409 3 1 2 5 4\n", InputKind::kList},
      {"147238409 3 1 2 5 4\r\n", InputKind::kList},
      {"261720420 5 5 5 5 5\n", InputKind::kList},
      {"1234 - - ? 1 2  (unvollst\xC3\xA4ndig)\n", InputKind::kList},
      {"12345  (nicht entschl\xC3\xBCsselbar)\n", InputKind::kList},
      {"-5  (nicht entschl\xC3\xBCsselbar)\n", InputKind::kList},
      {"147238409 3 1 2 5\n", InputKind::kCodes},
      {"147238409 3 1 2 5 6\n", InputKind::kCodes},
      {"147238409 3 1 2 5 4 x\n", InputKind::kCodes},
      {"147238409  (ok\n", InputKind::kCodes},
      {" 3 1 2 5 4\n", InputKind::kCodes},
      {"x147238409 3 1 2 5 4\n", InputKind::kCodes},  // a code begins with a digit or '-'
      {"--5  (nicht entschl\xC3\xBCsselbar)\n", InputKind::kCodes},
      {"147238409\n", InputKind::kCodes},
      {"147 238 409\n", InputKind::kCodes},
      {"", InputKind::kCodes},
      {"\xEF\xBB\xBF", InputKind::kCodes},
      {"\x7F"
       "ELF\x02\x01\x01",
       InputKind::kBinary},
      {"PK\x03\x04\x14", InputKind::kBinary},  // a zip's head up to its first NUL: the magic
      {"\xEF\xBB\xBFPK\x05\x06", InputKind::kBinary},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", InputKind::kBinary},
      {"%PDF-1.7\n", InputKind::kBinary},
      {std::string("147\0"
                   "238409\n",
                   11),
       InputKind::kBinary},
      {"\xFF\xFE" + std::string("1\0\n\0", 4), InputKind::kBinary},  // UTF-16, for entry to name
      {"PK\n", InputKind::kCodes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindOfStart(c.start), c.kind) << c.start;
  }
}

TEST(ReportKindName, NamesTheOutputsReadAsNoCodesAtAll) {
  // EXPECT_STREQ compares the characters, not the pointers, and fails on a nullptr instead of
  // reading through it.
  EXPECT_STREQ(ReportKindName(InputKind::kHtml), "HTML");
  EXPECT_STREQ(ReportKindName(InputKind::kCsv), "CSV");
  EXPECT_STREQ(ReportKindName(InputKind::kSpss), "SPSS-Syntax");
  EXPECT_STREQ(ReportKindName(InputKind::kR), "R-Skript");
  EXPECT_STREQ(ReportKindName(InputKind::kTable), "Ergebnistabelle");
  EXPECT_EQ(ReportKindName(InputKind::kCodes), nullptr);
  EXPECT_EQ(ReportKindName(InputKind::kList), nullptr);  // each line is one rejected line
  EXPECT_EQ(ReportKindName(InputKind::kBinary), nullptr);
}

TEST(TakeStart, TakesTheBlanksAndTheFirstLineAndLeavesTheRest) {
  const struct {
    std::string input;
    // Also what must be missing from the stream afterwards: of 300 x and an LF, 256 x are taken
    // and 44 x with the LF stay.
    std::string start;
  } cases[] = {
      {"147238409\n58158110\n", "147238409\n"},
      {"\n\n  147238409\r\nx\n", "\n\n  147238409\r\n"},
      {"\xEF\xBB\xBF* Encoding: UTF-8.\n* x\n", "\xEF\xBB\xBF* Encoding: UTF-8.\n"},
      {"\xEF\xBB\n1\n", "\xEF\xBB\n1\n"},  // a mark cut short is a line's start
      {"147238409", "147238409"},
      {"", ""},
      {"\n \t", "\n \t"},
      // Blanks up to the longest look, then the byte after them begins the line.
      {std::string(kLongestLook - 1, '\n') + "<html>\n1\n",
       std::string(kLongestLook - 1, '\n') + "<html>\n"},
      {std::string(kLongestLook, '\n') + "<html>\n", std::string(kLongestLook, '\n')},
      // Of a long first line, the head is enough.
      {std::string(300, 'x') + "\n", std::string(256, 'x')},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    EXPECT_EQ(TakeStart(in), c.start) << c.input.substr(0, 20);
    std::ostringstream rest;
    // Reads the buffer directly, so an end-of-file flag that TakeStart may have left on `in` does
    // not matter.
    rest << in.rdbuf();
    // Start and rest together must give the input again, which shows a byte lost, doubled or put
    // back in the wrong place.
    EXPECT_EQ(c.start + rest.str(), c.input) << c.input.substr(0, 20);
  }
  // The two steps together at the limit: after 65535 blanks the tag is still seen, after 65536 the
  // start is blanks alone and counts as kCodes.
  std::istringstream in(std::string(kLongestLook - 1, '\n') + "<html>\n1\n");
  EXPECT_EQ(KindOfStart(TakeStart(in)), InputKind::kHtml);
  std::istringstream past(std::string(kLongestLook, '\n') + "<html>\n");
  EXPECT_EQ(KindOfStart(TakeStart(past)), InputKind::kCodes);
}

TEST(KindOfWholeFile, FindsANulByteAnywhere) {
  const struct {
    // One NUL lies behind 200000 digits, another at offset 65536 (10 bytes of code line, then
    // 65526 line feeds), just past the first 64 KiB.
    std::string file;
    InputKind kind;
  } cases[] = {
      {"147238409\n58158110\n", InputKind::kCodes},
      {"147238409\n" + std::string(200000, '1') + std::string(1, '\0') + "\n", InputKind::kBinary},
      {"147238409\n" + std::string(65536 - 10, '\n') + std::string(1, '\0'), InputKind::kBinary},
      {"147238409 3 1 2 5 4\n", InputKind::kList},
      {"PK\x03\x04rest\n", InputKind::kBinary},
      {"", InputKind::kCodes},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.file);
    // Begins as true so that the check below proves the call clears it.
    bool read_error = true;
    EXPECT_EQ(KindOfWholeFile(in, read_error), c.kind) << c.file.substr(0, 20);
    EXPECT_FALSE(read_error);
  }
}

// A source whose reading fails after its first bytes.
class FailingBuffer : public std::streambuf {
 protected:
  // Offers the four bytes once, then reports a plain end.
  int_type underflow() override {
    if (given_) return traits_type::eof();
    given_ = true;
    // The area stops after four bytes to leave out the literal's closing NUL, which would
    // otherwise be read as part of the file.
    setg(text_, text_, text_ + 4);
    return traits_type::to_int_type(text_[0]);
  }
  // Bulk reads throw; std::istream::read catches this and sets badbit, which is how a failure
  // differs from an ordinary end.
  std::streamsize xsgetn(char*, std::streamsize) override { throw std::ios_base::failure("EIO"); }

 private:
  char text_[5] = "147\n";
  bool given_ = false;
};

TEST(KindOfWholeFile, SaysWhenTheFileCouldNotBeReadToItsEnd) {
  FailingBuffer failing;
  std::istream in(&failing);
  bool read_error = false;
  // The kind is ignored, as only the error flag matters here.
  KindOfWholeFile(in, read_error);
  EXPECT_TRUE(read_error);
}

TEST(StartThenRest, GivesTheStartAgainAndThenEveryByteOfTheRest) {
  // Sizes of the rest, not of the whole input: none, one byte, and one below, at and above the
  // wrapper's 65536-byte block, then several blocks.
  const std::size_t sizes[] = {0, 1, 65535, 65536, 65537, 200000};
  for (const std::size_t size : sizes) {
    std::string input = "\n  147238409\n";
    // The start is 13 bytes long, so the loop adds exactly `size` digits; for 0 it adds nothing.
    for (std::size_t i = 0; input.size() < size + 13; ++i) input += static_cast<char>('0' + i % 10);
    std::istringstream source(input);
    std::string start = TakeStart(source);
    EXPECT_EQ(start, "\n  147238409\n");
    // The wrapper keeps a reference to the source's buffer, so `source` has to outlive it.
    StartThenRest again(*source.rdbuf(), start);
    std::istream in(&again);
    std::ostringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), input) << size;
  }
}

TEST(StartThenRest, IsOnlyTheStartWhenTheRestIsEmpty) {
  std::istringstream source("");
  StartThenRest again(*source.rdbuf(), "<147\n");
  std::istream in(&again);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "<147");
  // Once the start is used up, an empty rest must end the input and not give the start a second
  // time.
  EXPECT_FALSE(std::getline(in, line));
}

TEST(IsStream, IsFalseForFoldersAndNamesOfNothing) {
  // A folder exists but is neither a pipe nor a device; a missing name must likewise give false.
  EXPECT_FALSE(IsStream("."));
  EXPECT_FALSE(IsStream("kein-solcher-name"));
}

}  // namespace
