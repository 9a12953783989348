#include "cadsim/journal.h"

#include <charconv>

namespace cadsim {

using cad::dbus::AppendJsonString;

std::string JournalEntry::ToJson() const {
  std::string line = "{\"seq\":" + std::to_string(seq) + ",\"op\":";
  AppendJsonString(line, op);
  line += ",\"args\":" + (args.empty() ? std::string("[]") : args);
  line += ",\"status\":" + (status.empty() ? std::string("null") : status);
  line += ",\"out\":" + (out.empty() ? std::string("[]") : out);
  if (!caller.empty()) {
    line += ",\"caller\":";
    AppendJsonString(line, caller);
  }
  if (!to.empty()) {
    line += ",\"to\":";
    AppendJsonString(line, to);
  }
  if (!fault.empty()) {
    line += ",\"fault\":";
    AppendJsonString(line, fault);
  }
  if (raised) {
    line += ",\"raised\":true";
  }
  line += '}';
  return line;
}

namespace {

// Length of the JSON value at the start of text (string, array, object or
// scalar), or npos when it is not well formed.
std::size_t ValueLength(std::string_view text) {
  if (text.empty()) {
    return std::string_view::npos;
  }
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
        if (depth == 0) {
          return i + 1;
        }
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth == 0) {
        return i;  // end of a scalar inside the enclosing object
      }
      if (--depth == 0) {
        return i + 1;
      }
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return depth == 0 && !in_string ? text.size() : std::string_view::npos;
}

std::string UnquoteJson(std::string_view text) {
  if (text.size() < 2 || text.front() != '"') {
    return std::string(text);
  }
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\\' && i + 2 < text.size()) {
      const char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  if (line.size() < 2 || line.front() != '{' || line.back() != '}') {
    return std::nullopt;
  }
  JournalEntry entry;
  std::string_view rest = line.substr(1, line.size() - 2);
  while (!rest.empty()) {
    const auto key_length = ValueLength(rest);
    if (key_length == std::string_view::npos || key_length + 1 >= rest.size() ||
        rest[key_length] != ':') {
      return std::nullopt;
    }
    const std::string key = UnquoteJson(rest.substr(0, key_length));
    rest.remove_prefix(key_length + 1);
    const auto value_length = ValueLength(rest);
    if (value_length == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view value = rest.substr(0, value_length);
    if (key == "seq") {
      std::from_chars(value.data(), value.data() + value.size(), entry.seq);
    } else if (key == "op") {
      entry.op = UnquoteJson(value);
    } else if (key == "args") {
      entry.args = std::string(value);
    } else if (key == "status") {
      entry.status = std::string(value);
    } else if (key == "out") {
      entry.out = std::string(value);
    } else if (key == "caller") {
      entry.caller = UnquoteJson(value);
    } else if (key == "to") {
      entry.to = UnquoteJson(value);
    } else if (key == "fault") {
      entry.fault = UnquoteJson(value);
    } else if (key == "raised") {
      entry.raised = value == "true";
    }
    rest.remove_prefix(value_length);
    if (!rest.empty()) {
      if (rest.front() != ',') {
        return std::nullopt;
      }
      rest.remove_prefix(1);
    }
  }
  if (entry.op.empty()) {
    return std::nullopt;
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
  if (file_.is_open()) {
    file_ << entry.ToJson() << '\n';
    file_.flush();
  }
}

}  // namespace cadsim
