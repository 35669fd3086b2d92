/*
 * Checks the wordings row by row against literal texts, the fallback among them.
 */
#include "evaluation/commands/file_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FileErrorText, WordsEachFailureTheOperatorCanMend) {
  const struct {
    int error_number;
    // Compared by content, not by address: the other side is a std::string, whose == reads the
    // characters.
    const char* text;
  } cases[] = {
      {ENOSPC, "Datenträger voll"},
      {EFBIG, "Datei zu groß"},
      {EACCES, "keine Schreibberechtigung"},
      {EROFS, "keine Schreibberechtigung"},
      {ENOENT, "Ordner nicht gefunden"},
      {EISDIR, "ist ein Ordner"},
      {EBUSY, "von einem anderen Programm geöffnet"},
      {EEXIST, "kein freier Name für die Zwischendatei"},
      {ELOOP, "die Verknüpfungen bilden eine Schleife"},
      {EBADF, "ist nicht geöffnet"},
      // One with no words of its own still says that the file failed, never nothing.
      {EIO, "Ein-/Ausgabefehler"},
      {0, "Ein-/Ausgabefehler"},
  };
  for (const auto& c : cases) {
    // The number is printed on a mismatch to tell which row failed; EXPECT_EQ goes on, so one run
    // shows every wrong row.
    EXPECT_EQ(FileErrorText(c.error_number), c.text) << c.error_number;
  }
}

}  // namespace
