// Logarithms, powers of e and log-factorials from additions, multiplications and divisions
// only, so that random tables and exact p-values come out the same on every platform:
// the C libraries' log and exp may differ in the last bit.
#ifndef UMFRAGE_EVALUATION_COUNTING_LOG_FACTORIAL_H_
#define UMFRAGE_EVALUATION_COUNTING_LOG_FACTORIAL_H_

#include <cstdint>

// The natural logarithm of x > 0, within a few units in the last place.
double PortableLog(double x);

// e to the power x, within a few units in the last place; 0 far below.
double PortableExp(double x);

// ln(k!): from a table for small k, from Stirling's series beyond.
double LogFactorial(std::uint64_t k);

#endif  // UMFRAGE_EVALUATION_COUNTING_LOG_FACTORIAL_H_
