/*
 * Builds log names and paths from text alone, without checking that the files exist. Files that
 * differ only in extension share a log name: a.igs and a.stp both give a_log.htm.
 */
#include "unfold/engine/processing_log_names.h"

#include "platform/paths.h"

std::string RunLogPath(std::string_view log_folder) {
  return platform::JoinPath(log_folder, kRunLogName);
}

std::string PerFileLogName(std::string_view file_name) {
  const std::size_t point = file_name.rfind('.');
  const std::string_view base =
      point == std::string_view::npos ? std::string_view() : file_name.substr(0, point);
  return std::string(base) + "_log.htm";
}

std::string PerFileLogPath(std::string_view folder, std::string_view file_name) {
  return platform::JoinPath(folder, PerFileLogName(file_name));
}
