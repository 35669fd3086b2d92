// The fixed texts of every screen the participant sees, in display order.
#ifndef UMFRAGE_CORE_CATALOGUE_H_
#define UMFRAGE_CORE_CATALOGUE_H_

#include <array>
#include <string_view>

inline constexpr int kOptionsPerQuestion = 5;
inline constexpr int kQuestionCount = 5;

struct Question {
  const char* text;
  std::array<const char*, kOptionsPerQuestion> options;  // each begins with "N.) "
};

extern const char kGreeting[];
extern const char kInstruction[];
extern const char kWaitNotice[];
extern const std::array<Question, kQuestionCount> kQuestions;
extern const char kCodeLinePrefix[];  // the participant code follows directly
extern const char kExitPrompt[];

// An option's text without its "N.) ": OptionText(0, 0) is "BMW".
std::string_view OptionText(int question, int option);

#endif  // UMFRAGE_CORE_CATALOGUE_H_
