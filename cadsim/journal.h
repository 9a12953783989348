#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/cad/wire/wire_value.h"

namespace cadsim {

// One line of the journal. Calls received:
//   {"seq":1,"op":"UnfoldBatchService.SetWorkFolder","args":["/t"],"status":0,
//    "out":[],"caller":":1.5"}
// with "fault":"exit" (no answer was sent) or "hang_s":N (answered late) when
// the scenario said so. Events the add-in raised on a program's sink:
//   {"seq":7,"op":"AddInEvents.OnAnotherTessaro","args":[-1,["a"]],"status":0,
//    "out":[],"to":":1.9","raised":true}
struct JournalEntry {
  std::int64_t seq = 0;
  std::string op;
  std::string args;    // the JSON text of the argument array
  std::string status;  // a number, or "null" when no answer was sent
  std::string out;     // the JSON text of the out values
  std::string caller;  // the sender's unique bus name
  std::string to;      // for events: the sink's bus name
  std::string fault;   // "exit" or ""
  bool raised = false;
  // The arguments themselves, kept by an in-memory journal only (not in the file), so that a host
  // in the caller's own process can render them by the operation's types.
  cad::wire::WireValues values;

  std::string ToJson() const;
};

// Reads a line this stand-in wrote; nothing for anything else.
std::optional<JournalEntry> ParseJournalLine(std::string_view line);
std::vector<JournalEntry> ReadJournalFile(const std::string& path);

// Appends one line per entry and flushes it at once, so that the journal is
// complete up to the call at which the process was killed.
class Journal {
 public:
  explicit Journal(const std::string& path);
  // Keeps the entries in memory instead, for a host in the caller's own process to read back.
  Journal() : in_memory_(true) {}

  void Write(JournalEntry entry);
  std::int64_t LastSeq() const { return seq_; }
  // What was written, when kept in memory.
  const std::vector<JournalEntry>& Entries() const { return entries_; }

 private:
  std::ofstream file_;
  bool in_memory_ = false;
  std::vector<JournalEntry> entries_;
  std::int64_t seq_ = 0;
};

}  // namespace cadsim
