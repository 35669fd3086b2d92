#include "evaluation/output/output_target.h"

#include <filesystem>
#include <system_error>

#include "core/file_name.h"
#include "evaluation/output/output_file.h"
#include "evaluation/output/standard_streams.h"

std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(output), error);
  if (status.type() == std::filesystem::file_type::directory) return "ist ein Ordner";
  if (!std::filesystem::exists(status)) return "";
  for (const std::string& input : inputs) {
    if (input == "-" ? IsStandardInputFile(output)
                     : std::filesystem::equivalent(NativePath(input), NativePath(output), error)) {
      return "ist auch eine Eingabedatei; die Ausgabe würde sie ersetzen";
    }
  }
  // Standard error's file would lose the run's messages to the output, unless it is
  // written as the stream it is (/dev/stderr, or as standard output's file too); a
  // terminal they share loses nothing.
  if (std::filesystem::is_regular_file(status) && IsStandardErrorFile(output) &&
      !output_file_platform::NamesOpenStream(output)) {
    return "ist die Datei der Standardfehlerausgabe; die Ausgabe würde ihre Meldungen ersetzen";
  }
  return "";
}
