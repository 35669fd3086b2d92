/*
 * Turns an errno value into a fixed German phrase by a single switch. It works on the number
 * passed in and never reads errno itself, so a caller must save the value before another call
 * overwrites it.
 */
#include "evaluation/commands/file_error_text.h"

#include <cerrno>

std::string FileErrorText(int error_number) {
  switch (error_number) {
    case ENOSPC:
      return "Datenträger voll";
    case EFBIG:
      return "Datei zu groß";
    case EACCES:
    case EPERM:
    // A read-only file system, worded like a missing permission.
    case EROFS:
      return "keine Schreibberechtigung";
    case ENOENT:
      return "Ordner nicht gefunden";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "ist ein Ordner";
    case EEXIST:
      return "kein freier Name für die Zwischendatei";
    case EBUSY:
      return "von einem anderen Programm geöffnet";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case EBADF:
      return "ist nicht geöffnet";
    case ELOOP:
      return "die Verknüpfungen bilden eine Schleife";
    case ENAMETOOLONG:
      return "Name zu lang";
    // Takes 0 and negative numbers too, so the text is never empty.
    default:
      return "Ein-/Ausgabefehler";
  }
}
