#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadsim {

// A rule that picks calls of one operation: every call, or only the n-th
// (counted from 1 per operation since the stand-in started).
struct CallMatch {
  std::string operation;  // "Port.Method", e.g. "UnfoldBatchService.SetWorkFolder"
  int call_number = 0;    // 0: every call

  bool Matches(std::string_view op, int number) const {
    return op == operation && (call_number == 0 || call_number == number);
  }
};

struct FailRule {
  CallMatch match;
  std::int32_t status = 0;  // the status answered; kStatusFail when not given
};

struct HangRule {
  CallMatch match;
  int seconds = 0;  // bounded by kMaxHangSeconds
};

// How the stand-in behaves, read from a scenario file (see README.md). Every
// field has the value of a plain, healthy CAD when the file does not name it.
struct Scenario {
  static constexpr int kMaxHangSeconds = 600;
  static constexpr int kMaxDelayMs = 10 * 60 * 1000;

  std::string language = "english";
  std::string help_language;              // empty: the language
  int ready_delay_ms = 0;                 // IsReady answers FALSE until then
  int addin_delay_ms = 0;                 // the add-in is not there until then
  bool addin_missing = false;             // the add-in never loads
  bool visible = true;                    // first answer of GetVisible
  bool stays_visible = false;             // SetVisible(FALSE) has no effect
  bool has_frame = true;                  // GetFrame succeeds
  std::uint64_t window_handle = 0x10010;  // 0: the frame has no window
  std::vector<std::string> materials;     // valid material names; empty: any non-empty name
  std::vector<FailRule> failures;
  std::vector<CallMatch> exits;      // exit abruptly on these calls, without answering
  std::vector<HangRule> hangs;       // answer these calls only after a while
  int exit_after_entries = -1;       // exit abruptly at the commit after this many entries
  std::optional<bool> macro_result;  // RunMacro's boolean result; default: file exists
  std::string log_folder;            // empty: the work folder of the run
  std::string result_caption = "Result";
  std::int32_t unfold_drawing_hidden = 0;
  std::string settings_folder;  // where the add-in keeps its state file
  std::string journal;          // where the journal goes
};

struct ScenarioResult {
  Scenario scenario;
  std::string error;  // empty when the text was read without fault
};

// Reads the line format "key value"; '#' starts a comment line. An unknown
// key or a bad number is an error that names the line.
ScenarioResult ParseScenario(std::string_view text);
ScenarioResult LoadScenarioFile(const std::string& path);

}  // namespace cadsim
