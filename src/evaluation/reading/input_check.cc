/*
 * Decides whether a named file can be read as codes and puts what stands against it into German
 * words. InputProblem asks in turn what the name leads to, whether it opens, and how its first
 * line begins; an empty string means that nothing was found against it. NamesAReport looks at the
 * name alone and touches no file.
 */
#include "evaluation/reading/input_check.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/file_name.h"

const char kReportAdviceOnCommandLine[] = "ein Bericht wird mit \"-o DATEI\" geschrieben";

std::string ReportGivenAsInput(InputKind kind, std::string_view report_advice) {
  const char* const report = ReportKindName(kind);
  // Kinds that are no report have a null name, and adding a null pointer to a std::string is
  // undefined.
  return std::string("ist ein Bericht (") + (report != nullptr ? report : "") +
         "), keine Datei mit Teilnehmercodes; " + std::string(report_advice);
}

std::string InputProblem(const std::string& name, std::string_view report_advice) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), error);
  const std::string cannot = "Datei kann nicht gelesen werden: ";
  if (status.type() == std::filesystem::file_type::not_found) return cannot + "nicht gefunden";
  if (status.type() == std::filesystem::file_type::directory) return cannot + "ist ein Ordner";
  // Cleared so that an older failure's value cannot be taken for the reason this open failed.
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
  const InputKind kind = KindOfStart(TakeStart(file));
  if (ReportKindName(kind) != nullptr) return ReportGivenAsInput(kind, report_advice);
  return "";
}

bool NamesAReport(std::string_view name) {
  // Without a dot there is no extension, so "html" is no report; in "ordner.r/codes" the text
  // after the dot is "r/codes", which matches none.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  const std::string_view reports[] = {"html", "htm", "csv", "sps", "r"};
  return std::find(std::begin(reports), std::end(reports), extension) != std::end(reports);
}

const char kForgottenOutputAdvice[] = "; soll das die Ausgabe sein, gehört \"-o\" davor: -o ";
