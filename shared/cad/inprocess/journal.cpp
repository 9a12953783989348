/*
 * Renders recorded calls as text and keeps them in arrival order. Add hands back a position that
 * SetStatus takes later, so a call can be recorded before its outcome is known. Positions count
 * from the start of the current list, so one obtained before Clear no longer means the same entry.
 */
#include "shared/cad/inprocess/journal.h"

#include <utility>

namespace cad::inprocess {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string JournalEntry::Line() const {
  std::string line = object + "." + operation + "(" + Joined(arguments) + ")";
  // Any status but 0 is shown, successes included: kOkFalse adds " -> 0x00000001".
  if (status != kOk) {
    line += " -> " + StatusText(status);
  }
  return line;
}

std::string JournalEntry::LineWithResults() const {
  std::string line = Line();
  if (!results.empty()) {
    line += " => " + Joined(results);
  }
  return line;
}

std::size_t Journal::Add(JournalEntry entry) {
  entries_.push_back(std::move(entry));
  return entries_.size() - 1;
}

void Journal::SetStatus(std::size_t index, Status status) {
  // An index past the end is ignored, as after Clear.
  if (index < entries_.size()) {
    entries_[index].status = status;
  }
}

std::vector<std::string> Journal::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const JournalEntry& entry : entries_) {
    lines.push_back(entry.Line());
  }
  return lines;
}

std::vector<std::string> Journal::Lines(std::string_view object) const {
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries_) {
    // The name must match exactly, including case.
    if (entry.object == object) {
      lines.push_back(entry.Line());
    }
  }
  return lines;
}

}  // namespace cad::inprocess
