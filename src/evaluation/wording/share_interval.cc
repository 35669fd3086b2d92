/*
 * Writes the Wilson interval of a share as two percentages.
 */
#include "evaluation/wording/share_interval.h"

#include "evaluation/counting/wilson_interval.h"
#include "evaluation/wording/german_numbers.h"

const char kIntervalMeaning[] =
    "Hinter jedem Anteil steht sein 95-%-Intervall: mit 95 % Sicherheit liegt der Anteil in "
    "der Gesamtheit, aus der die Teilnehmer stammen, zwischen diesen beiden Werten - "
    "vorausgesetzt, die Teilnehmer sind eine Zufallsstichprobe daraus (Wilson-Intervall).";

std::string PercentInterval(std::uint64_t part, std::uint64_t whole, std::string_view dash) {
  // Returning here keeps a whole of 0 away from WilsonInterval.
  if (whole == 0) return "";
  const ShareInterval interval = WilsonInterval(part, whole);
  // The bounds are fractions of 1: for 3 of 7, about 0.158 becomes 15,8.
  return Decimal(100 * interval.lower, 1) + std::string(dash) + Decimal(100 * interval.upper, 1);
}
