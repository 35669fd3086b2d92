// The code a rejected line was most likely meant to be.
#ifndef UMFRAGE_EVALUATION_READING_TYPO_HINT_H_
#define UMFRAGE_EVALUATION_READING_TYPO_HINT_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "evaluation/reading/code_line.h"

// The one code with five answers that a single slip of the pen (one digit changed, two
// neighbours swapped, one digit lost or one added) turns into this rejected line, written
// with the line's zeros in front in at most ten digits; nullopt when there is none or more
// than one.
std::optional<std::int32_t> TypoHint(std::string_view line);

// What a rejected line was most likely meant to be, as entry and the evaluation both say it.
struct RejectionHint {
  bool letters_for_digits = false;   // it holds O, o, l or I where digits belong
  std::optional<std::int32_t> code;  // the code it was meant to be, where one is clear
};

// For a line ParseCodeLine gave `result`: with its lookalike letters read as digits
// (DigitsForLetters) the code they make, or else the TypoHint of what it is then; no code
// for a line too long to be one.
RejectionHint HintForRejected(LineResult result, std::string_view line);

#endif  // UMFRAGE_EVALUATION_READING_TYPO_HINT_H_
