#include "core/ending_signals.h"

// Windows has no such signals: its console events reach a handler of each user's own.
void HandleEndingSignals() {}
void RestoreEndingSignals() {}
EndingSignalsHeld::EndingSignalsHeld() : previous_{} {}
EndingSignalsHeld::~EndingSignalsHeld() = default;
bool ArmRemoval(const std::string& path) { return path.size() <= kLongestArmedPath; }
void DisarmRemoval() {}
