#include "evaluation/reading/input_check.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/file_name.h"
#include "core/participant_code.h"

const char kReportAdviceOnCommandLine[] = "ein Bericht wird mit \"-o DATEI\" geschrieben";

std::string ReportGivenAsInput(std::string_view report_advice) {
  return "ist ein Bericht (HTML), keine Datei mit Teilnehmercodes; " + std::string(report_advice);
}

std::string InputProblem(const std::string& name, std::string_view report_advice) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), error);
  const std::string cannot = "Datei kann nicht gelesen werden: ";
  if (status.type() == std::filesystem::file_type::not_found) return cannot + "nicht gefunden";
  if (status.type() == std::filesystem::file_type::directory) return cannot + "ist ein Ordner";
  errno = 0;
  std::ifstream file(NativePath(name), std::ios::binary);
  if (!file) {
    if (errno == EMFILE || errno == ENFILE) return cannot + "zu viele offene Dateien";
    if (errno == EACCES || errno == EPERM) return cannot + "keine Leseberechtigung";
    return cannot + "kann nicht geöffnet werden";
  }
  // A report given as input, as when the '>' before its name was forgotten; only a
  // regular file is looked into, as a pipe would be used up by the look.
  if (status.type() != std::filesystem::file_type::regular) return "";
  char first = ' ';
  while (file.get(first) && IsClassicBlank(first)) {
  }
  if (file && first == '<') return ReportGivenAsInput(report_advice);
  return "";
}
