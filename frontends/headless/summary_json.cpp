/*
 * Builds the JSON summary of a run and puts it on disk. SummaryJson gathers the facts of the
 * program and the recorded outcome into one text; WriteFileAtomically takes any text and swaps it
 * in under the target name, so a reader finds either the old file or the complete new one. The two
 * are independent, and the caller joins them.
 */
#include "frontends/headless/summary_json.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace headless {
namespace {

// A file that was handed over but never got a result has no verdict and is listed as "unknown".
const char* VerdictText(const report::RunOutcome::File& file) {
  if (!file.verdict) {
    return "unknown";
  }
  return *file.verdict == report::FileVerdict::kDone ? "done" : "failed";
}

}  // namespace

// Always UTC, in whole seconds: the epoch itself gives "1970-01-01T00:00:00Z".
std::string UtcTimeText(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string SummaryJson(const SummaryFacts& facts, const report::RunOutcome& outcome) {
  // The ordered variant keeps keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json summary;
  summary["program"] = facts.program;
  summary["version"] = facts.version;
  summary["started"] = UtcTimeText(facts.started);
  summary["ended"] = UtcTimeText(facts.ended);
  nlohmann::ordered_json folders = nlohmann::ordered_json::array();
  nlohmann::ordered_json settings = nlohmann::ordered_json::array();
  // Folders and settings files are made unique separately, in order of first use: the pairs (a, s)
  // and (b, s) give the folders a, b and the single settings file s.
  for (const auto& [folder, file] : outcome.Settings()) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
    if (std::find(settings.begin(), settings.end(), file) == settings.end()) {
      settings.push_back(file);
    }
  }
  summary["target_folders"] = folders;
  summary["settings_files"] = settings;
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const report::RunOutcome::File& file : outcome.Files()) {
    files.push_back(nlohmann::ordered_json{
        {"path", file.path}, {"result", VerdictText(file)}, {"detail", file.detail}});
  }
  // Skipped arguments share the list with the files handed over but come after them, so the list
  // does not follow the command line's order.
  for (const report::RunOutcome::Skip& skip : outcome.Skips()) {
    files.push_back(nlohmann::ordered_json{
        {"path", skip.path}, {"result", "skipped"}, {"detail", skip.reason}});
  }
  summary["files"] = files;
  summary["failures"] = outcome.Failures();
  summary["exit_code"] = facts.exit_code;
  summary["exit_reason"] = facts.exit_reason;
  // Texts from files and the add-in may hold bytes that are not UTF-8: replaced, not thrown.
  return summary.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // The process id keeps programs writing the same target apart: "run.json" becomes
  // "run.json.42.tmp" in process 42.
  const fs::path temporary = target.parent_path() / (target.filename().string() + "." +
                                                     std::to_string(::getpid()) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes the buffered text out now, so that a full disk shows in the stream's state before the
    // check. The enclosing block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  // Replaces an existing target in one step; on failure the old file stays and the temporary one
  // is removed.
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace headless
