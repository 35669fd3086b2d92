// The evaluation of code files: every line read, decoded, counted and handed on.
#ifndef UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_
#define UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "evaluation/counting/tally.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"

// An input's name as messages and the reports for people show it (Printable's, or
// "Standardeingabe"), and as it was given, byte for byte, which the exports write by a
// rule of their own that keeps two names apart. A name given once is both.
struct InputName {
  // Not explicit: a name that needs no showing passes as it is.
  InputName(std::string_view name) : shown(name), given(name) {}
  InputName(const char* name) : InputName(std::string_view(name)) {}
  InputName(std::string_view shown_name, std::string_view given_name)
      : shown(shown_name), given(given_name) {}
  std::string_view shown;
  std::string_view given;
};

// What sees every code in input order, as a report does.
class CodeSink {
 public:
  virtual ~CodeSink() = default;
  virtual void AddCode(const DecodedCode& /*decoded*/) {}
  // The codes that follow come from this input.
  virtual void StartInput(const InputName& /*name*/) {}
};

// How a line that is no code is said, in UTF-8: what it holds and why, with a hint where
// one applies. The words are the wording's (RejectionMessage), handed in from above.
using RejectionWords = std::string (*)(LineResult result, std::string_view line);

// Reads every line of one input. Each code the tally keeps goes to it and to the sink
// (the rest the tally counts as left out); each line that is none goes to `errors` as
// "NAME: Zeile N: " and what `word_rejection` says of it, and to the tally's rejected
// lines, each with the name as shown. Blank lines are skipped. False when the input could not be
// read to its end (an I/O error).
bool EvaluateInput(std::istream& in, const InputName& input, Tally& tally, CodeSink& sink,
                   std::ostream& errors, RejectionWords word_rejection,
                   std::size_t block_size = LineReader::kDefaultBlockSize);

#endif  // UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_
