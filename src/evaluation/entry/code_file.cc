/*
 * Turns the kind of a target into the German reason why codes cannot go into it, or into an empty
 * string where nothing speaks against it.
 */
#include "evaluation/entry/code_file.h"

std::string EntryTargetProblem(EntryTarget target) {
  const char* const only_files = "; Codes werden nur in eine Datei erfasst";
  switch (target) {
    case EntryTarget::kMissing:
    case EntryTarget::kRegular:
      return "";
    case EntryTarget::kStandardInput:
      return "ist auch die Standardeingabe; die Erfassung würde ihre eigenen Codes wieder "
             "lesen";
    case EntryTarget::kFolder:
      return std::string("ist ein Ordner") + only_files;
    case EntryTarget::kDevice:
      return std::string("ist ein Gerät, keine Datei") + only_files;
    case EntryTarget::kPipe:
      return std::string("ist eine Pipe (FIFO), keine Datei") + only_files;
    // Falls to the general wording below, as a value outside the enumerators would.
    case EntryTarget::kOther:
      break;
  }
  return std::string("ist keine gewöhnliche Datei") + only_files;
}
