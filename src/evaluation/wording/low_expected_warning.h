// The warning that a table's expected counts are too small for the chi-square distribution.
#ifndef UMFRAGE_EVALUATION_WORDING_LOW_EXPECTED_WARNING_H_
#define UMFRAGE_EVALUATION_WORDING_LOW_EXPECTED_WARNING_H_

#include <string>

// After the share of low expected counts in percent; in UTF-8.
std::string LowExpectedWarning();

#endif  // UMFRAGE_EVALUATION_WORDING_LOW_EXPECTED_WARNING_H_
