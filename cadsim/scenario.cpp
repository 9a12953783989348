/*
 * Turns the text of a scenario file into a Scenario, starting from the defaults of the struct and
 * changing what the lines name. ParseScenario goes line by line: SplitWord separates the key from
 * its value, and a chain of comparisons picks the parser for that key. The first unknown key or
 * bad value ends the reading with an error, so a caller has to look at error before using the
 * scenario. For a repeated key the last line wins, except for material, fail, exit and hang, which
 * collect.
 */
#include "cadsim/scenario.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "shared/cad/status.h"

namespace cadsim {

namespace {

// Carriage returns count as blanks, so files with Windows line ends read the same. The result is a
// view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits off the first word; the rest is trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  const auto space = text.find_first_of(" \t");
  if (space == std::string_view::npos) {
    return {text, {}};
  }
  return {text.substr(0, space), Trim(text.substr(space + 1))};
}

// Decimal, or hexadecimal after "0x". A hexadecimal number fills the type's
// bits, so that a status reads as it is usually written: 0x80004005 is the
// negative int32 that the CAD answers.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  // "0x" alone is too short for this branch; the decimal branch reads its 0, stops at the x and
  // refuses it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    // Parsing into the unsigned type leaves room for the top bit: 0x80004005 is 2147500037, too
    // large for an int32, and the cast makes it -2147467259. More digits than the type holds are
    // refused as out of range.
    std::make_unsigned_t<T> bits = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, bits, 16);
    if (result.ec != std::errc() || result.ptr != end) {
      return false;
    }
    value = static_cast<T>(bits);
    return true;
  }
  const auto* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so the comparison with end refuses
  // texts such as "12ms". It takes no leading plus sign either.
  const auto result = std::from_chars(text.data(), end, value, 10);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseFlag(std::string_view text, bool& value) {
  if (text == "1" || text == "true" || text == "yes") {
    value = true;
    return true;
  }
  if (text == "0" || text == "false" || text == "no") {
    value = false;
    return true;
  }
  return false;
}

// The value is stored before its range is checked, so on false it may hold a number out of range.
bool ParseDelay(std::string_view text, int& value) {
  return ParseNumber(text, value) && value >= 0 && value <= Scenario::kMaxDelayMs;
}

// "Port.Method [N|*]" with what follows N left in rest.
bool ParseMatch(std::string_view text, CallMatch& match) {
  auto [operation, rest] = SplitWord(text);
  if (operation.find('.') == std::string_view::npos) {
    return false;
  }
  match.operation = std::string(operation);
  match.call_number = 0;
  if (rest.empty() || rest == "*") {
    return true;
  }
  // The whole remainder must be one number from 1 up, so "A.B 2 x" is refused. 0 is refused too,
  // since it stands for every call internally.
  return ParseNumber(rest, match.call_number) && match.call_number > 0;
}

}  // namespace

ScenarioResult ParseScenario(std::string_view text) {
  ScenarioResult result;
  Scenario& s = result.scenario;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int line_number = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches what
    // an editor shows.
    ++line_number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') {
      continue;
    }
    // Both are views into raw and hold until the next getline; what is kept gets copied. The value
    // keeps its inner blanks, so a material name may consist of several words, and a '#' after the
    // key belongs to the value.
    const auto [key, value] = SplitWord(line);
    bool ok = true;
    if (key == "language") {
      s.language = std::string(value);
    } else if (key == "help_language") {
      s.help_language = std::string(value);
    } else if (key == "ready_delay_ms") {
      ok = ParseDelay(value, s.ready_delay_ms);
    } else if (key == "addin_delay_ms") {
      ok = ParseDelay(value, s.addin_delay_ms);
    } else if (key == "addin_missing") {
      ok = ParseFlag(value, s.addin_missing);
    } else if (key == "visible") {
      ok = ParseFlag(value, s.visible);
    } else if (key == "stays_visible") {
      ok = ParseFlag(value, s.stays_visible);
    } else if (key == "frame") {
      ok = ParseFlag(value, s.has_frame);
    } else if (key == "window_handle") {
      ok = ParseNumber(value, s.window_handle);
    } else if (key == "material") {
      ok = !value.empty();
      s.materials.emplace_back(value);
    } else if (key == "fail") {
      // "fail Port.Method [N|*] [status]"
      auto [operation, rest] = SplitWord(value);
      // A status can only follow a call number or "*". "fail A.B * 0x80004005" fails every call,
      // while "fail A.B 0x80004005" reads the status as a call number, which does not fit, and is
      // refused.
      auto [number, status] = SplitWord(rest);
      FailRule rule;
      rule.status = cad::kFail;
      std::string match_text(operation);
      if (!number.empty()) {
        match_text += " ";
        match_text += number;
      }
      // A status of 0 is refused. Without a status the rule keeps kFail from above.
      ok = ParseMatch(match_text, rule.match) &&
           (status.empty() || (ParseNumber(status, rule.status) && rule.status != 0));
      s.failures.push_back(rule);
    } else if (key == "exit") {
      CallMatch match;
      ok = ParseMatch(value, match);
      s.exits.push_back(match);
    } else if (key == "hang") {
      // "hang Port.Method SECONDS [N|*]"
      auto [operation, rest] = SplitWord(value);
      // The seconds come before the call number here, so the text for ParseMatch is put together
      // again: "hang A.B 5 2" gives "A.B 2" and 5 seconds.
      auto [seconds, number] = SplitWord(rest);
      HangRule rule;
      std::string match_text(operation);
      if (!number.empty()) {
        match_text += " ";
        match_text += number;
      }
      ok = ParseMatch(match_text, rule.match) && ParseNumber(seconds, rule.seconds) &&
           rule.seconds >= 0 && rule.seconds <= Scenario::kMaxHangSeconds;
      s.hangs.push_back(rule);
    } else if (key == "exit_after_entries") {
      // The default of -1 cannot be written in a file; leaving the key out is the way to get it.
      ok = ParseNumber(value, s.exit_after_entries) && s.exit_after_entries >= 0;
    } else if (key == "macro_result") {
      // Goes through a plain bool because macro_result is optional, and setting it at all marks
      // the result as given.
      bool flag = false;
      ok = ParseFlag(value, flag);
      s.macro_result = flag;
    } else if (key == "log_folder") {
      s.log_folder = std::string(value);
    } else if (key == "result_caption") {
      s.result_caption = std::string(value);
    } else if (key == "unfold_drawing_hidden") {
      ok = ParseNumber(value, s.unfold_drawing_hidden);
    } else if (key == "settings_folder") {
      s.settings_folder = std::string(value);
    } else if (key == "journal") {
      s.journal = std::string(value);
    } else {
      result.error =
          "line " + std::to_string(line_number) + ": unknown key \"" + std::string(key) + "\"";
      return result;
    }
    if (!ok) {
      result.error =
          "line " + std::to_string(line_number) + ": bad value for \"" + std::string(key) + "\"";
      return result;
    }
  }
  return result;
}

ScenarioResult LoadScenarioFile(const std::string& path) {
  // An empty file is no error and gives the default scenario; a file that cannot be opened gives
  // an error without a line number.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ScenarioResult result;
    result.error = "cannot read the scenario file " + path;
    return result;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseScenario(text.str());
}

}  // namespace cadsim
