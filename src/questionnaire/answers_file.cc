#include "questionnaire/answers_file.h"

#include "core/ending_signals.h"

void AnswersFile::Remove() {
  if (!created_) return;
  {
    const EndingSignalsHeld held;
    // Emptied through the descriptor (the handle) the run holds first, so that a name it was
    // renamed or hard-linked to holds nothing; the name goes while it is still this file's.
    RemoveArmed(path_);
    created_ = false;
  }
  left_behind_ = StaysAfterRemoval();
  RestoreEndingSignals();
}
