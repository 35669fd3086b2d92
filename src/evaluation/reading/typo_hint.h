// The code a rejected line was most likely meant to be.
#ifndef UMFRAGE_EVALUATION_READING_TYPO_HINT_H_
#define UMFRAGE_EVALUATION_READING_TYPO_HINT_H_

#include <cstdint>
#include <optional>
#include <string_view>

// The one code with five answers that a single slip of the pen (one digit changed, two
// neighbours swapped, one digit lost or one added) turns into this rejected line, written
// with the line's zeros in front in at most ten digits; nullopt when there is none or more
// than one.
std::optional<std::int32_t> TypoHint(std::string_view line);

#endif  // UMFRAGE_EVALUATION_READING_TYPO_HINT_H_
