#pragma once

#include <string>
#include <utility>
#include <vector>

namespace report {

// One file a run would hand over, with what would apply to it ("settings", the file's path).
struct ExplainedFile {
  std::string path;
  std::vector<std::pair<std::string, std::string>> facts;
};

// One argument a run would leave out, and why.
struct ExplainedSkip {
  std::string path;
  std::string reason;
};

// The text of a dry run: a heading with the counts, the files in hand-over order with their
// facts aligned under them, then the skipped ones.
// before: facts that hold for the whole run, shown under the heading.
std::string ExplainText(const std::string& program, const std::vector<ExplainedFile>& files,
                        const std::vector<ExplainedSkip>& skips,
                        const std::vector<std::pair<std::string, std::string>>& before = {});

// "IGES, STEP" from the names of the switches that are on; "none" when none is.
std::string JoinedOrNone(const std::vector<std::string>& names);

}  // namespace report
