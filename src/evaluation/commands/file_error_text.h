// Why an operation on a file failed, in the operator's words. Below the command layer a
// failure travels as its errno value (Windows' errors mapped to the nearest one in
// core/file_io); it is worded here, where it is said.
#ifndef UMFRAGE_EVALUATION_COMMANDS_FILE_ERROR_TEXT_H_
#define UMFRAGE_EVALUATION_COMMANDS_FILE_ERROR_TEXT_H_

#include <string>

// The reason for an errno value, in UTF-8: "Datenträger voll", "keine Schreibberechtigung";
// "Ein-/Ausgabefehler" for one without words of its own.
std::string FileErrorText(int error_number);

#endif  // UMFRAGE_EVALUATION_COMMANDS_FILE_ERROR_TEXT_H_
