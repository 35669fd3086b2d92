// Holm's step-down adjustment of p-values, for a report that tests many things at once:
// with each test at 5 %, one in twenty true "no dependence" would be called one by chance.
#ifndef UMFRAGE_EVALUATION_COUNTING_HOLM_H_
#define UMFRAGE_EVALUATION_COUNTING_HOLM_H_

#include <vector>

// Each p-value adjusted as R's p.adjust(p, method = "holm") does it: the i-th smallest (from
// 1) times the number of p-values from it on, never below the adjusted one before it, at
// most 1; in the order given. Below 0.05 only where the family's chance of any false
// finding stays below 5 %.
std::vector<double> HolmAdjusted(const std::vector<double>& p_values);

#endif  // UMFRAGE_EVALUATION_COUNTING_HOLM_H_
