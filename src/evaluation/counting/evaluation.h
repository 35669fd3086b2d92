// The evaluation of code files: every line read, decoded, counted and handed on.
#ifndef UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_
#define UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string_view>

#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"
#include "evaluation/counting/tally.h"

// What sees every code in input order, as a report does.
class CodeSink {
 public:
  virtual ~CodeSink() = default;
  virtual void AddCode(const DecodedCode& /*decoded*/) {}
  // The codes that follow come from this input.
  virtual void StartInput(std::string_view /*name*/) {}
};

// Reads every line of one input. Each code the tally keeps goes to it and to the sink
// (the rest the tally counts as left out); each line that is none goes to `errors` as
// "NAME: Zeile N: what it holds and why", with the code a slip of the pen may have come
// from, and to the tally's rejected lines. Blank lines are skipped. False when the input
// could not be read to its end (an I/O error).
bool EvaluateInput(std::istream& in, std::string_view name, Tally& tally, CodeSink& sink,
                   std::ostream& errors, std::size_t block_size = LineReader::kDefaultBlockSize);

#endif  // UMFRAGE_EVALUATION_COUNTING_EVALUATION_H_
