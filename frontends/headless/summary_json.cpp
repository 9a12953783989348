/*
 * Turns the records of a run into JSON text and puts such text on disk in one step. SummaryJson
 * collects the facts and the outcome's lists, using UtcTimeText for both times and VerdictText for
 * each file's result. WriteFileAtomically knows nothing of JSON: it takes finished text and
 * reports failure by its result.
 */
#include "frontends/headless/summary_json.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

namespace headless {
namespace {

// A file without a verdict stays distinct from a failed one, and the optional is tested before it
// is read.
const char* VerdictText(const report::RunOutcome::File& file) {
  if (!file.verdict) {
    return "unknown";
  }
  return *file.verdict == report::FileVerdict::kDone ? "done" : "failed";
}

}  // namespace

std::string UtcTimeText(std::chrono::system_clock::time_point time) {
  // The calendar of the standard library: the same on every system, no gmtime_r needed.
  namespace chrono = std::chrono;
  const chrono::sys_days day = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(day);
  // What is left after whole days is the time of day, cut to seconds: 13:32:25.7 gives 13:32:25.
  // Flooring also keeps times before 1970 on the right day.
  const chrono::hh_mm_ss<chrono::seconds> clock(chrono::floor<chrono::seconds>(time - day));
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::string SummaryJson(const SummaryFacts& facts, const report::RunOutcome& outcome) {
  // The ordered kind keeps keys as inserted, so the assignments below set the order in the output.
  nlohmann::ordered_json summary;
  summary["program"] = facts.program;
  summary["version"] = facts.version;
  summary["started"] = UtcTimeText(facts.started);
  summary["ended"] = UtcTimeText(facts.ended);
  nlohmann::ordered_json folders = nlohmann::ordered_json::array();
  nlohmann::ordered_json settings = nlohmann::ordered_json::array();
  for (const auto& [folder, file] : outcome.Settings()) {
    // A linear search keeps first-seen order without repeats: two settings files in one folder
    // give one folder entry and two file entries.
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
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    files.push_back(nlohmann::ordered_json{
        {"path", file.path}, {"result", VerdictText(file)}, {"detail", file.detail}});
  }
  // Skipped arguments go into the same array, after the files that have a result.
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
  // A name no other writer of the same summary uses at the same time, on every system.
  std::random_device random;
  // Kept in the target's folder because a rename cannot cross file systems; run.json becomes
  // something like run.json.12345.tmp.
  const fs::path temporary =
      target.parent_path() / (target.filename().string() + "." + std::to_string(random()) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Brings buffered write errors into the stream's state before it is tested.
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace headless
