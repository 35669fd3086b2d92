// One questionnaire run in-process over given typing, with the console and the answer
// record's calls logged between the screens: what survey_test and the survey fuzzer check.
#ifndef UMFRAGE_TESTING_SURVEY_RUN_H_
#define UMFRAGE_TESTING_SURVEY_RUN_H_

#include <cstdint>
#include <filesystem>
#include <ios>
#include <string>
#include <vector>

// A call outside the two streams, with how far output and input had got by then.
struct SurveyEvent {
  std::string what;
  std::size_t output_bytes;
  std::streamoff input_consumed;
};

struct SurveyRun {
  int status;
  std::string transcript;    // standard output with the events interleaved as <<...>> lines
  std::string file_content;  // what the answer record read back from its file
  std::vector<SurveyEvent> events;
  std::string unread_input;
  bool file_left;
};

// Runs the survey with a fake console and the real answer record on `answers_file`.
SurveyRun RunSurveyRecorded(const std::string& input, const std::filesystem::path& answers_file);

// The golden transcript of the answers 3 1 2 5 4, and the typing that gives it.
std::string GoldenTranscript();
std::string GoldenInput();
// The golden transcript as a run that ends with `code` shows it.
std::string TranscriptWithCode(std::int32_t code);

#endif  // UMFRAGE_TESTING_SURVEY_RUN_H_
