/*
 * Builds the text of a dry run from lists the caller has already worked out. ExplainText writes
 * the heading, then up to three blocks, each left out when its list is empty; values line up
 * because the longest name is measured before any line is written. JoinedOrNone turns a list of
 * names into one line.
 */
#include "shared/report/explain_text.h"

#include <algorithm>

namespace report {

std::string JoinedOrNone(const std::vector<std::string>& names) {
  if (names.empty()) {
    return "none";
  }
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

std::string ExplainText(const std::string& program, const std::vector<ExplainedFile>& files,
                        const std::vector<ExplainedSkip>& skips,
                        const std::vector<std::pair<std::string, std::string>>& before) {
  // Three files and one skip give "4 arguments, 3 to hand over, 1 to skip".
  const std::size_t total = files.size() + skips.size();
  std::string text = program + " --explain: " + std::to_string(total) + " argument" +
                     (total == 1 ? "" : "s") + ", " + std::to_string(files.size()) +
                     " to hand over, " + std::to_string(skips.size()) +
                     " to skip. Nothing was started or written.\n";
  if (!before.empty()) {
    text += "\nBefore the run:\n";
    std::size_t width = 0;
    for (const auto& fact : before) {
      width = std::max(width, fact.first.size());
    }
    for (const auto& [name, value] : before) {
      // width is at least name.size(), so the unsigned subtraction cannot wrap. At width 8 a name
      // of 3 characters gets 7 spaces.
      text += "  " + name + std::string(width - name.size() + 2, ' ') + value + "\n";
    }
  }
  if (!files.empty()) {
    text += "\nWould hand over, in this order:\n";
    // Measured over the facts of all files, so the values share one column from file to file.
    std::size_t width = 0;
    for (const ExplainedFile& file : files) {
      for (const auto& fact : file.facts) {
        width = std::max(width, fact.first.size());
      }
    }
    const std::string number_width = std::to_string(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
      std::string number = std::to_string(index + 1);
      // With 12 files the third is written " 3."; no number is longer than the count itself.
      number.insert(0, number_width.size() - number.size(), ' ');
      text += "  " + number + ". " + files[index].path + "\n";
      for (const auto& [name, value] : files[index].facts) {
        // The path starts at number width plus 4, so facts are indented two columns deeper.
        text += std::string(number_width.size() + 6, ' ') + name +
                std::string(width - name.size() + 2, ' ') + value + "\n";
      }
    }
  }
  if (!skips.empty()) {
    text += "\nWould skip:\n";
    for (const ExplainedSkip& skip : skips) {
      text += "  - " + skip.path + "\n      " + skip.reason + "\n";
    }
  }
  return text;
}

}  // namespace report
