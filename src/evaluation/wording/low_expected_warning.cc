/*
 * Words the warning with the threshold taken from its constant, so text and rule agree.
 */
#include "evaluation/wording/low_expected_warning.h"

#include "evaluation/counting/statistics.h"

std::string LowExpectedWarning() {
  return "der erwarteten Anzahlen sind kleiner als " +
         std::to_string(static_cast<int>(kLowExpectedCount)) +
         ", der p-Wert der Chi-Quadrat-Verteilung wäre unsicher";
}
