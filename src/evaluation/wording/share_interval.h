// The 95 % interval of a share as the reports write it, and what it means in a sentence.
#ifndef UMFRAGE_EVALUATION_WORDING_SHARE_INTERVAL_H_
#define UMFRAGE_EVALUATION_WORDING_SHARE_INTERVAL_H_

#include <cstdint>
#include <string>
#include <string_view>

// "15,8-75,0" for 3 of 7 with dash "-", in percent with one decimal; "" of nothing.
std::string PercentInterval(std::uint64_t part, std::uint64_t whole, std::string_view dash);

// The sentence that explains the intervals to a reader who has never met one, in UTF-8.
extern const char kIntervalMeaning[];

#endif  // UMFRAGE_EVALUATION_WORDING_SHARE_INTERVAL_H_
