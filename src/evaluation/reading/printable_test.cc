#include "evaluation/reading/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, EscapesWhatATerminalWouldObey) {
  EXPECT_EQ(Printable("codes.txt"), "codes.txt");
  EXPECT_EQ(Printable("\x1b[2Jx"), "\\x1B[2Jx");
  EXPECT_EQ(Printable(std::string("a\0\r\n\x7f\xe4", 6)), "a\\x00\\x0D\\x0A\\x7F\\xE4");
  // Windows paths read as they are written.
  EXPECT_EQ(Printable("C:\\Umfrage\\codes.txt"), "C:\\Umfrage\\codes.txt");
  EXPECT_EQ(Printable("1234567890", 4), "1234...");
  EXPECT_EQ(Printable("1234", 4), "1234");
}

}  // namespace
