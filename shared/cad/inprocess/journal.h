#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/cad/status.h"

namespace cad::inprocess {

// One call that reached the in-process CAD, with its arguments and results
// rendered by ValueText, so that a test can compare exact sequences.
struct JournalEntry {
  std::string object;     // interface name, e.g. "UnfoldBatchService"
  std::string operation;  // e.g. "SetWorkFolder"
  std::vector<std::string> arguments;
  Status status = kOk;
  std::vector<std::string> results;  // out values, when the call gave any

  // `Object.Operation(arg, arg)`, followed by ` -> 0x........` when the
  // status is not 0.
  std::string Line() const;
  // Line() followed by ` => result, result` when there are results.
  std::string LineWithResults() const;
};

// The calls in the order they arrived.
class Journal {
 public:
  // Returns the entry's index.
  std::size_t Add(JournalEntry entry);
  void SetStatus(std::size_t index, Status status);
  void Clear() { entries_.clear(); }

  const std::vector<JournalEntry>& Entries() const { return entries_; }
  // Line() of every entry.
  std::vector<std::string> Lines() const;
  // Line() of the entries of one interface only.
  std::vector<std::string> Lines(std::string_view object) const;

 private:
  std::vector<JournalEntry> entries_;
};

}  // namespace cad::inprocess
