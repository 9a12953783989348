/*
 * Formats the events of a run as single lines and sends them to the stream given at construction.
 * Each event arrives through its own method, and the quiet flag decides there whether it is
 * printed: progress is dropped, while failures, notices and errors still appear. Lines end with
 * std::endl, so they are flushed as they happen and can be followed live.
 */
#include "frontends/headless/console_report.h"

#include <cstdio>
#include <filesystem>

namespace headless {
namespace {

// A path ending in a slash, such as "parts/", has an empty last component; the whole path is shown
// then.
std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

}  // namespace

// Below 60,000 ms the text has tenths of a second; from there on, parts of a second are cut off.
// 125,900 ms gives 125,900 / 60,000 = 2 and 125 % 60 = 5: "2 min 05 s".
std::string DurationText(std::chrono::milliseconds elapsed) {
  const long long ms = elapsed.count();
  char text[32];
  if (ms < 60'000) {
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  } else {
    std::snprintf(text, sizeof text, "%lld min %02lld s", ms / 60'000, (ms / 1000) % 60);
  }
  return text;
}

void ConsoleReport::HandingOver(std::size_t number, std::size_t total, const std::string& path) {
  if (!quiet_) {
    out_ << program_ << ": " << number << '/' << total << ' ' << FileName(path) << std::endl;
  }
}

// A failure shows the full path, so that the file can be found from this line alone, even when
// quiet hid the line before it.
void ConsoleReport::FileFinished(const std::string& path, report::FileVerdict verdict,
                                 const std::string& detail) {
  if (verdict == report::FileVerdict::kFailed) {
    out_ << program_ << ": failed " << path << (detail.empty() ? "" : ": " + detail) << std::endl;
  } else if (!quiet_) {
    out_ << program_ << ": done " << FileName(path) << (detail.empty() ? "" : ": " + detail)
         << std::endl;
  }
}

void ConsoleReport::Skipped(const std::string& path, const std::string& reason) {
  if (!quiet_) {
    out_ << program_ << ": skipped " << path << ": " << reason << std::endl;
  }
}

void ConsoleReport::SettingsUsed(const std::string& /*folder*/,
                                 const std::string& /*settings_file*/) {
  // Kept for the summary; the progress lines stay short.
}

void ConsoleReport::RunAborted(const std::string& reason) {
  Error(reason);
}

void ConsoleReport::StartupFailed(const std::string& reason) {
  Error(reason);
}

void ConsoleReport::Notice(const std::string& text) {
  // Said even when quiet: it changes what the program does.
  out_ << program_ << ": " << text << std::endl;
}

void ConsoleReport::Error(const std::string& text) {
  out_ << program_ << ": " << text << std::endl;
}

void ConsoleReport::Summary(std::size_t done, std::size_t failed, std::size_t skipped,
                            std::chrono::milliseconds elapsed, int exit_code,
                            const std::string& reason) {
  if (!quiet_) {
    out_ << program_ << ": " << done << " done, " << failed << " failed, " << skipped
         << " skipped in " << DurationText(elapsed) << std::endl;
  }
  // Printed even when quiet. Callers pass an empty reason when the cause has already been shown.
  if (exit_code != 0 && !reason.empty()) {
    out_ << program_ << ": exit code " << exit_code << ": " << reason << std::endl;
  }
}

}  // namespace headless
