// How standard input and output pass bytes: input as it is, output with the line ends of
// what it holds.
#ifndef UMFRAGE_EVALUATION_OUTPUT_STANDARD_STREAMS_H_
#define UMFRAGE_EVALUATION_OUTPUT_STANDARD_STREAMS_H_

#include <string>

// Input is read byte for byte (Windows' text mode would end it at 0x1A). Output of text
// for people (`text_output`) ends its lines as the platform's text files do, CR LF on
// Windows; other output (CSV with its own CR LF, HTML) passes byte for byte.
void SetUpStandardStreams(bool text_output);

// Whether `name` is the very file standard input reads (the same file, also through a
// link or another name), which an output of that name would destroy.
bool IsStandardInputFile(const std::string& name);
// Whether `name` is the very file standard output writes, which is to be written through
// standard output rather than replaced.
bool IsStandardOutputFile(const std::string& name);
// Whether `name` is the very file standard error writes, whose messages an output of that
// name would replace.
bool IsStandardErrorFile(const std::string& name);

#endif  // UMFRAGE_EVALUATION_OUTPUT_STANDARD_STREAMS_H_
