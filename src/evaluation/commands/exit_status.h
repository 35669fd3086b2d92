// What umfrage-auswertung's exit status says.
#ifndef UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_
#define UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_

enum ExitStatus { kAllCodes = 0, kSomeLinesRejected = 1, kUsageError = 2 };

#endif  // UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_
