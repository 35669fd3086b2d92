// The participant code the questionnaire hands out for stored answer bytes, for tests.
#ifndef UMFRAGE_TESTING_PARTICIPANT_CODES_H_
#define UMFRAGE_TESTING_PARTICIPANT_CODES_H_

#include <cstdint>
#include <string_view>

#include "core/participant_code.h"

// The code of the answers file's bytes, as "31254" or "12a45".
inline std::int32_t CodeOf(std::string_view stored_bytes) {
  return ParticipantCode(AnswersNumberFromBytes(stored_bytes));
}

#endif  // UMFRAGE_TESTING_PARTICIPANT_CODES_H_
