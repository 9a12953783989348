/*
 * Turns the journals of two kinds of CAD, one living in the program and one running as a process,
 * into the same text lines, so that two runs can be compared. In-process entries already know
 * their line. Entries from the process hold their arguments as JSON: these are parsed, matched
 * with the operation's input types from the wire protocol and written out again through ValueText.
 * Arguments that cannot be read stay visible in the line.
 */
#include "tests/e2e/journal_mapping.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "shared/cad/bstr.h"
#include "shared/cad/status.h"
#include "shared/cad/value_text.h"
#include "shared/cad/wire/wire_protocol.h"

namespace e2e {
namespace {

// A JSON value as the stand-in writes its arguments: numbers keep their text.
struct Json {
  enum class Kind { kNull, kBool, kNumber, kText, kArray, kObject };
  Kind kind = Kind::kNull;
  std::string text;  // number text, or the text itself
  bool flag = false;
  std::vector<Json> items;  // array elements, or object members' values
  // Filled for objects only, in step with items: keys[i] names items[i].
  std::vector<std::string> keys;
};

// Just enough JSON for the journal's argument arrays; nothing on any error.
class JsonReader {
 public:
  // Keeps a view, so the text has to outlive the reader.
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Accepts exactly one value with white space around it; "[1] x" gives nothing because of what is
  // left over.
  std::optional<Json> ReadAll() {
    auto value = Read();
    SkipSpace();
    if (!value || at_ != text_.size()) {
      return std::nullopt;
    }
    return value;
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Moves on only after a full match, so a failed try leaves the position for the next one. at_
  // never passes the end, so substr cannot throw.
  bool Take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) {
      return false;
    }
    at_ += word.size();
    return true;
  }

  std::optional<Json> Read() {
    SkipSpace();
    if (at_ >= text_.size()) {
      return std::nullopt;
    }
    Json value;
    const char c = text_[at_];
    if (c == '"') {
      auto text = ReadText();
      if (!text) {
        return std::nullopt;
      }
      value.kind = Json::Kind::kText;
      value.text = std::move(*text);
    } else if (c == '[' || c == '{') {
      return ReadList(c == '{');
    } else if (Take("null")) {
      value.kind = Json::Kind::kNull;
    } else if (Take("true")) {
      value.kind = Json::Kind::kBool;
      value.flag = true;
    } else if (Take("false")) {
      value.kind = Json::Kind::kBool;
    } else {
      // Takes the longest run of number characters. The text is kept instead of a converted value,
      // so a 64-bit integer does not lose digits in a double.
      const std::size_t start = at_;
      while (at_ < text_.size() &&
             std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos) {
        ++at_;
      }
      if (at_ == start) {
        return std::nullopt;
      }
      value.kind = Json::Kind::kNumber;
      value.text = std::string(text_.substr(start, at_ - start));
    }
    return value;
  }

  std::optional<Json> ReadList(bool object) {
    Json value;
    value.kind = object ? Json::Kind::kObject : Json::Kind::kArray;
    const char close = object ? '}' : ']';
    // Steps over the opening bracket that Read has already seen.
    ++at_;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == close) {
      ++at_;
      return value;
    }
    // After a comma another item has to follow: in "[1,]" Read meets the closing bracket, finds no
    // number characters and the whole list fails.
    for (;;) {
      if (object) {
        SkipSpace();
        // ReadText skips its first character unchecked, so the quote has to be tested here.
        auto key = at_ < text_.size() && text_[at_] == '"' ? ReadText() : std::nullopt;
        SkipSpace();
        if (!key || !Take(":")) {
          return std::nullopt;
        }
        value.keys.push_back(std::move(*key));
      }
      auto item = Read();
      if (!item) {
        return std::nullopt;
      }
      value.items.push_back(std::move(*item));
      SkipSpace();
      if (Take(",")) {
        continue;
      }
      if (Take(std::string_view(&close, 1))) {
        return value;
      }
      return std::nullopt;
    }
  }

  // A quoted text; \uXXXX only for the control characters the stand-in escapes that way.
  std::optional<std::string> ReadText() {
    std::string out;
    ++at_;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') {
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) {
        return std::nullopt;
      }
      const char escaped = text_[at_++];
      switch (escaped) {
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (at_ + 4 > text_.size()) {
            return std::nullopt;
          }
          const std::string hex(text_.substr(at_, 4));
          at_ += 4;
          const long code = std::strtol(hex.c_str(), nullptr, 16);
          if (code >= 0x80) {
            return std::nullopt;
          }
          out += static_cast<char>(code);
          break;
        }
        // Covers the quote and the backslash, which stand for themselves after a backslash.
        default:
          out += escaped;
      }
    }
    // The input ended before the closing quote.
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool IsIntegerText(const std::string& text) {
  return text.find_first_of(".eE") == std::string::npos;
}

// Goes through a double, so 0.25 and 2.5e-1 give the same text, written the way the program's own
// value would be.
std::string DoubleText(const std::string& number) {
  return cad::ValueText(std::strtod(number.c_str(), nullptr));
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += (i > 0 ? ", " : "") + parts[i];
  }
  return out;
}

// An element of an array of variants, as ValueText(Variant) writes it.
std::optional<std::string> VariantText(const Json& value) {
  switch (value.kind) {
    case Json::Kind::kNull:
      return "null";  // a null text
    case Json::Kind::kBool:
      return value.flag ? "TRUE" : "FALSE";
    case Json::Kind::kNumber:
      // A point or an exponent marks a double; other numbers keep their text.
      return IsIntegerText(value.text) ? value.text : DoubleText(value.text);
    case Json::Kind::kText:
      return cad::ValueText(cad::BStr(value.text));
    case Json::Kind::kObject:
      // {} is an empty variant, {"null":true} a null value.
      if (value.keys.empty()) {
        return "EMPTY";
      }
      if (value.keys.size() == 1 && value.keys[0] == "null") {
        return "NULL";
      }
      return std::nullopt;
    case Json::Kind::kArray: {
      std::vector<std::string> items;
      for (const Json& item : value.items) {
        auto text = VariantText(item);
        // One unreadable element makes the whole array unreadable, so no shortened array is passed
        // off as the real one.
        if (!text) {
          return std::nullopt;
        }
        items.push_back(std::move(*text));
      }
      return "[" + Joined(items) + "]";
    }
  }
  return std::nullopt;
}

// One argument of the operation's wire type, as ValueText writes the value the program passed.
std::optional<std::string> ArgumentText(char type, const Json& value) {
  // The wire type decides what is allowed, since JSON alone cannot tell a flag from an integer: -1
  // is "TRUE" for type B but "-1" for type i. A value of the wrong kind gives nothing.
  switch (type) {
    case 'B':
      if (value.kind != Json::Kind::kNumber) {
        return std::nullopt;
      }
      if (value.text == "-1" || value.text == "0") {
        return value.text == "-1" ? "TRUE" : "FALSE";
      }
      // Another number, such as 1, is shown as it is, so an unusual flag value is not hidden
      // behind TRUE.
      return value.text;
    case 'n':
    case 'i':
    case 'u':
    case 't':
      return value.kind == Json::Kind::kNumber ? std::optional<std::string>(value.text)
                                               : std::nullopt;
    case 'd':
      return value.kind == Json::Kind::kNumber ? std::optional<std::string>(DoubleText(value.text))
                                               : std::nullopt;
    case 'T':
      // A null text stays apart from an empty one.
      if (value.kind == Json::Kind::kNull) {
        return "null";
      }
      return value.kind == Json::Kind::kText
                 ? std::optional<std::string>(cad::ValueText(cad::BStr(value.text)))
                 : std::nullopt;
    case 'A':
      return value.kind == Json::Kind::kArray ? VariantText(value) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// Splits "AddInHub.GetService" at the first dot to look up the operation, then writes each
// argument by the type at the same position in inputs. An unknown operation or another number of
// arguments gives nothing.
std::optional<std::string> ArgumentsText(const cadsim::JournalEntry& entry) {
  const auto dot = entry.op.find('.');
  if (dot == std::string::npos) {
    return std::nullopt;
  }
  const auto* operation = cad::wire::FindOperation(std::string_view(entry.op).substr(0, dot),
                                                   std::string_view(entry.op).substr(dot + 1));
  auto args = JsonReader(entry.args).ReadAll();
  // The order matters: operation and args are tested before the size check reads through them.
  if (!operation || !args || args->kind != Json::Kind::kArray ||
      args->items.size() != operation->inputs.size()) {
    return std::nullopt;
  }
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < args->items.size(); ++i) {
    auto text = ArgumentText(operation->inputs[i], args->items[i]);
    if (!text) {
      return std::nullopt;
    }
    texts.push_back(std::move(*text));
  }
  return Joined(texts);
}

}  // namespace

// Drops the connector's entries, as finding the CAD leaves no line in the journal of the process
// and would make the two lists differ.
std::vector<std::string> CommonCalls(const std::vector<cad::inprocess::JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    if (entry.object != "CadConnector") {
      lines.push_back(entry.Line());
    }
  }
  return lines;
}

// For an integer input the entry "AddInHub.GetService" with arguments [1] and status 0 becomes
// "AddInHub.GetService(1)". Success adds nothing, a failure adds its status text, and entries
// marked as raised are left out.
std::vector<std::string> CommonCalls(const std::vector<cadsim::JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    if (entry.raised) {
      continue;
    }
    const auto args = ArgumentsText(entry);
    // An entry with unreadable arguments still gets a line with the raw text, so the call is not
    // lost from the comparison.
    std::string line = args ? entry.op + "(" + *args + ")"
                            : entry.op + " <unreadable arguments " + entry.args + ">";
    // Tested before the number is parsed: strtoll would read "null" as 0, which means success.
    if (entry.status == "null") {
      line += " -> no answer";
    } else if (entry.status != "0") {
      const auto status = static_cast<cad::Status>(std::strtoll(entry.status.c_str(), nullptr, 10));
      line += " -> " + cad::StatusText(status);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace e2e
