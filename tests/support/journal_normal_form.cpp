/*
 * Brings a journal text into lines that two runs can share, and compares such lines with a file.
 * JournalNormalForm splits the text, cuts or replaces the fields that vary by regular expression,
 * and then swaps the folders for their marks through Escaped and ReplaceAll.
 * MatchesJournalOnRecord takes the finished lines and either checks them against what ReadLines
 * gets from the record or, when the environment asks for it, overwrites that record.
 */
#include "tests/support/journal_normal_form.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

namespace test_support {
namespace {

// A text as it stands inside the journal's JSON (a backslash doubled).
std::string Escaped(std::string_view text) {
  // C:\job becomes C:\\job, the spelling a raw journal line has, so a folder can be found there by
  // plain text search.
  std::string escaped;
  for (const char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty text is found at every position, so the loop below would never end.
  if (from.empty()) {
    return;
  }
  // The search goes on behind the inserted text, so a replacement that holds the searched text is
  // not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::vector<std::string> JournalNormalForm(const std::string& journal_text,
                                           const JournalFolders& folders) {
  static const std::regex kSequence(R"("seq":[0-9]+,)");
  static const std::regex kCaller(R"(,"caller":"[^"]*")");
  // The group keeps all up to the opening bracket of "out", so that only the digits change:
  // "out":[4242 becomes "out":["@PID@".
  static const std::regex kProcessId(R"(("op":"CadApplication\.GetProcessId".*"out":\[)[0-9]+)");
  static const std::regex kSink(R"(("op":"AddInHub\.Advise","args":)\[[^\]]*\])");
  static const std::regex kStartTime(
      R"(("op":"UnfoldBatchService\.SetStartTime","args":)\[[^\]]*\])");
  static const std::regex kNull(R"(\bnull\b)");
  std::vector<std::string> lines;
  std::istringstream in(journal_text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty()) {
      continue;
    }
    // The sequence number goes with the comma after it and the caller with the comma before it,
    // which leaves the other fields correctly separated.
    line = std::regex_replace(line, kSequence, "");
    line = std::regex_replace(line, kCaller, "");
    line = std::regex_replace(line, kProcessId, "$1\"@PID@\"");
    line = std::regex_replace(line, kSink, "$1[\"@SINK@\"]");
    line = std::regex_replace(line, kStartTime, "$1[\"@TIME@\"]");
    line = std::regex_replace(line, kNull, "\"\"");
    // The longer folder first, should one hold the other.
    const bool job_first = folders.job.size() >= folders.product.size();
    for (const std::string* folder : {job_first ? &folders.job : &folders.product,
                                      job_first ? &folders.product : &folders.job}) {
      // Comparing addresses rather than texts tells which folder this is, even when both have the
      // same text.
      ReplaceAll(line, Escaped(*folder), folder == &folders.job ? "@JOB@" : "@PRODUCT@");
    }
    // This has to follow the folders, whose escaped texts still hold doubled backslashes and would
    // no longer be found.
    ReplaceAll(line, "\\\\", "/");
    lines.push_back(line);
  }
  return lines;
}

::testing::AssertionResult MatchesJournalOnRecord(const std::vector<std::string>& lines,
                                                  const std::string& record_path) {
  // Being set is enough, even to an empty value; nothing is compared then.
  if (std::getenv("TF_UPDATE_JOURNALS") != nullptr) {
    std::ofstream out(record_path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
      out << line << '\n';
    }
    return out ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not written";
  }
  const std::vector<std::string> record = ReadLines(record_path);
  // Runs to the end of the longer list, so a surplus or absent entry also counts as a difference:
  // with three lines against two on record, entry 3 is compared with "(none)".
  for (std::size_t i = 0; i < lines.size() || i < record.size(); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "(none)";
    const std::string want = i < record.size() ? record[i] : "(none)";
    if (got != want) {
      return ::testing::AssertionFailure()
             << "entry " << i + 1 << " of " << lines.size() << " (on record " << record.size()
             << ") differs:\n  this run:  " << got << "\n  on record: " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

// Blank lines are kept here, unlike in JournalNormalForm, so a blank line in a record counts as an
// entry and fails the comparison.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  std::istringstream split(text.str());
  for (std::string line; std::getline(split, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace test_support
