// The whole questionnaire over arbitrary typing: every run shows the seven screens in
// order, with the code of what it stored, leaves no answers file and returns 0.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/participant_code.h"
#include "testing/survey_run.h"

namespace {

std::string golden_transcript;
std::filesystem::path answers_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  golden_transcript = GoldenTranscript();
  if (golden_transcript.empty()) std::abort();
  char folder[] = "/tmp/umfrage-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  answers_file = std::filesystem::path(folder) / "Umfrage.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SurveyRun run =
      RunSurveyRecorded(std::string(reinterpret_cast<const char*>(data), size), answers_file);
  if (run.status != 0) std::abort();
  if (run.file_content.size() != 5) std::abort();
  if (run.transcript !=
      TranscriptWithCode(ParticipantCode(AnswersNumberFromBytes(run.file_content))))
    std::abort();
  if (run.file_left) std::abort();
  return 0;
}
