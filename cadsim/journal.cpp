#include "cadsim/journal.h"

#include <nlohmann/json.hpp>

namespace cadsim {

namespace {

using Json = nlohmann::ordered_json;

// A JSON text kept as text in the entry (args, out, status) as a value of the line; text that
// is not JSON (a writer fault) goes in as a string rather than breaking the line.
Json ValueOf(const std::string& text, Json empty) {
  if (text.empty()) {
    return empty;
  }
  Json value = Json::parse(text, nullptr, false);
  return value.is_discarded() ? Json(text) : value;
}

std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

std::string JournalEntry::ToJson() const {
  Json line;
  line["seq"] = seq;
  line["op"] = op;
  line["args"] = ValueOf(args, Json::array());
  line["status"] = ValueOf(status, nullptr);
  line["out"] = ValueOf(out, Json::array());
  if (!caller.empty()) {
    line["caller"] = caller;
  }
  if (!to.empty()) {
    line["to"] = to;
  }
  if (!fault.empty()) {
    line["fault"] = fault;
  }
  if (raised) {
    line["raised"] = true;
  }
  // Texts from the bus may hold bytes that are not UTF-8: replaced, never thrown.
  return Dump(line);
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
  const Json value = Json::parse(line, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    return std::nullopt;
  }
  JournalEntry entry;
  const auto op = value.find("op");
  if (op == value.end() || !op->is_string() || op->get<std::string>().empty()) {
    return std::nullopt;
  }
  entry.op = op->get<std::string>();
  if (const auto seq = value.find("seq"); seq != value.end() && seq->is_number_integer()) {
    entry.seq = seq->get<std::int64_t>();
  }
  if (const auto args = value.find("args"); args != value.end()) {
    entry.args = Dump(*args);
  }
  if (const auto status = value.find("status"); status != value.end()) {
    entry.status = Dump(*status);
  }
  if (const auto out = value.find("out"); out != value.end()) {
    entry.out = Dump(*out);
  }
  if (const auto caller = value.find("caller"); caller != value.end()) {
    entry.caller = TextOf(*caller);
  }
  if (const auto to = value.find("to"); to != value.end()) {
    entry.to = TextOf(*to);
  }
  if (const auto fault = value.find("fault"); fault != value.end()) {
    entry.fault = TextOf(*fault);
  }
  if (const auto raised = value.find("raised"); raised != value.end()) {
    entry.raised = raised->is_boolean() && raised->get<bool>();
  }
  return entry;
}

std::vector<JournalEntry> ReadJournalFile(const std::string& path) {
  std::vector<JournalEntry> entries;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (auto entry = ParseJournalLine(line)) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

Journal::Journal(const std::string& path) {
  if (!path.empty()) {
    file_.open(path, std::ios::binary | std::ios::app);
  }
}

void Journal::Write(JournalEntry entry) {
  entry.seq = ++seq_;
  if (in_memory_) {
    // As a reader of the file would see it, so that both journals compare entry by entry.
    if (auto line = ParseJournalLine(entry.ToJson())) {
      line->values = std::move(entry.values);
      entries_.push_back(std::move(*line));
    }
  } else if (file_.is_open()) {
    file_ << entry.ToJson() << '\n';
    file_.flush();
  }
}

}  // namespace cadsim
