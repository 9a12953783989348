/*
 * Turns a line-based resource text into string tables and dialog templates and serves them by id.
 * A file is checked for type and size, read whole and handed to the same path as text given
 * directly, where a short-lived Reader fills the module's maps. The Reader goes line by line and
 * remembers the open section, which decides how the following entries are parsed. A dialog is
 * gathered in a buffer and stored only when the next section line or the end of the text is
 * reached. Lines that can't be used leave a warning with their number, and reading goes on.
 */
#include "framework/text_resource_module.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/utf16.h"

namespace framework {

namespace {

// Ids start at 1, which leaves 0 free to mean "no string id" in the templates. The upper limit
// also serves for dialog ids.
constexpr int kMinStringId = 1;
constexpr int kMaxStringId = 65535;
// -1 marks a control that no code addresses (frames, fixed labels).
constexpr int kMinControlId = -1;
constexpr int kMaxControlId = 65535;
// Positions may be negative, while widths and heights start at 0.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;
constexpr int kMaxExtent = 32767;
constexpr int kMaxFontSize = 144;

struct NamedKind {
  std::string_view name;
  ControlKind kind;
};

// Names are compared exactly, so "Button" with a capital is an unknown kind.
constexpr NamedKind kKinds[] = {
    {"label", ControlKind::kLabel},       {"button", ControlKind::kButton},
    {"check", ControlKind::kCheckBox},    {"radio", ControlKind::kRadioButton},
    {"edit", ControlKind::kEdit},         {"combo", ControlKind::kComboBox},
    {"listview", ControlKind::kListView}, {"updown", ControlKind::kUpDown},
    {"group", ControlKind::kGroupBox},    {"picture", ControlKind::kPicture},
};

struct NamedFlag {
  std::string_view name;
  std::uint32_t flag;
};

constexpr NamedFlag kFlags[] = {
    {"tabstop", kStyleTabStop},
    {"group", kStyleGroup},
    {"disabled", kStyleDisabled},
    {"hidden", kStyleHidden},
    {"pushlike", kStylePushLike},
    {"indented", kStyleIndented},
    {"default", kStyleDefaultButton},
    {"sorted", kStyleSorted},
    {"dropdownlist", kStyleDropDownList},
    {"readonly", kStyleReadOnly},
    {"number", kStyleNumber},
    {"multiline", kStyleMultiline},
    {"report", kStyleReport},
    {"checkboxes", kStyleCheckBoxes},
    {"singlesel", kStyleSingleSelection},
    {"fullrow", kStyleFullRowSelect},
    {"border", kStyleBorder},
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Accepts a decimal number with blanks around it and nothing else: " 42 " gives 42, while "42x",
// "+42" and an empty text give nothing. from_chars reports a number too large for int as an error,
// so overflow ends up as nothing too. Both limits are inclusive.
std::optional<int> ParseInt(std::string_view text, int min, int max) {
  text = Trim(text);
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// Checks lead byte, continuation bytes and the decoded code point. For E2 82 AC the lead asks for
// two more bytes and gives 0x2; adding six bits twice makes 0x82 and then 0x20AC, which is at
// least 0x800 and so valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t min_code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0u) == 0xC0u) {
      extra = 1;
      min_code = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
      extra = 2;
      min_code = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
      extra = 3;
      min_code = 0x10000;
    } else {
      return false;
    }
    // i + extra is the index of the last continuation byte, so a sequence cut off by the end of
    // the line is refused before anything is read past it.
    if (i + extra >= text.size()) {
      return false;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    std::uint32_t code = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) {
        return false;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    // min_code rejects overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence
    // must reach. Surrogates and codes above the Unicode range are refused as well.
    if (code < min_code || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// A text of the format: "#<id>" refers to a string, anything else is plain
// text with the escapes \n, \t and \\.
struct TextValue {
  std::string text;
  // 0 means plain text; ResourceContext::ResolveText makes its choice by the same rule.
  int string_id = 0;
};

// Parses one text straight into the maps and the warning list of its module, which it holds by
// reference. The source name is only a view, so the Reader must not outlive the call that made it.
class Reader {
 public:
  Reader(std::string_view source, std::map<int, std::string>& strings,
         std::map<int, DialogTemplate>& dialogs, std::vector<ResourceWarning>& warnings)
      : source_(source), strings_(strings), dialogs_(dialogs), warnings_(warnings) {}

  void Read(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
      Warn(1, "byte-order mark ignored");
      text.remove_prefix(3);
    }
    std::size_t start = 0;
    int line_number = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        end = text.size();
      }
      std::string_view line = text.substr(start, end - start);
      // Files with CRLF line ends give the same entries; otherwise the carriage return would
      // become part of string values, which are not trimmed.
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      ++line_number;
      ReadLine(line, line_number);
      start = end + 1;
    }
    // No section line follows the last dialog, so without this call it would be lost.
    CommitDialog();
  }

 private:
  enum class Section { kNone, kStrings, kDialog, kSkipped };

  void Warn(int line, std::string message) {
    warnings_.push_back(ResourceWarning{std::string(source_), line, std::move(message)});
  }

  void ReadLine(std::string_view raw_line, int line_number) {
    // Declared outside the if because line may view it until the method returns.
    std::string repaired;
    std::string_view line = raw_line;
    if (!IsValidUtf8(line)) {
      Warn(line_number, "invalid UTF-8 replaced");
      repaired = platform::Utf16ToUtf8(platform::Utf8ToUtf16(line));
      line = repaired;
    }
    // The trimmed form only serves to classify the line. Entries get the untrimmed one, so blanks
    // at the start and end of a text survive.
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') {
      return;
    }
    if (trimmed.front() == '[') {
      ReadSectionLine(trimmed, line_number);
      return;
    }
    switch (section_) {
      case Section::kNone:
        Warn(line_number, "entry outside a section");
        return;
      // Silent, because the section line that led here has already been reported.
      case Section::kSkipped:
        return;
      case Section::kStrings:
        ReadStringLine(line, line_number);
        return;
      case Section::kDialog:
        ReadDialogLine(line, line_number);
        return;
    }
  }

  void ReadSectionLine(std::string_view line, int line_number) {
    // Has to come before section_ changes, since CommitDialog stores the buffer only while
    // section_ is still kDialog. Each path below then sets section_ anew, so a dialog is not
    // stored twice.
    CommitDialog();
    if (line.back() != ']') {
      Warn(line_number, "unclosed section line; its entries are skipped");
      section_ = Section::kSkipped;
      return;
    }
    const std::string_view inner = Trim(line.substr(1, line.size() - 2));
    if (inner == "strings") {
      section_ = Section::kStrings;
      return;
    }
    constexpr std::string_view kDialogWord = "dialog";
    // A blank must follow the word: "[dialog 12]" passes, while "[dialog]" and "[dialogs 12]" are
    // reported as unknown sections.
    if (inner.substr(0, kDialogWord.size()) == kDialogWord && inner.size() > kDialogWord.size() &&
        IsBlank(inner[kDialogWord.size()])) {
      const auto id = ParseInt(inner.substr(kDialogWord.size()), 1, kMaxStringId);
      if (!id) {
        Warn(line_number, "bad dialog id; its entries are skipped");
        section_ = Section::kSkipped;
        return;
      }
      // dialogs_ also holds what earlier AddText calls stored, so this reports a redefinition
      // across texts too. The later dialog replaces the earlier one whole; their controls are not
      // merged.
      if (dialogs_.count(*id) != 0) {
        Warn(line_number,
             "dialog " + std::to_string(*id) + " defined again; the later one is kept");
      }
      section_ = Section::kDialog;
      dialog_ = DialogTemplate{};
      dialog_.id = *id;
      return;
    }
    Warn(line_number, "unknown section; its entries are skipped");
    section_ = Section::kSkipped;
  }

  void CommitDialog() {
    if (section_ == Section::kDialog) {
      // An existing entry is overwritten in place, so a pointer that FindDialog gave out earlier
      // then shows the new template.
      dialogs_[dialog_.id] = std::move(dialog_);
      dialog_ = DialogTemplate{};
    }
  }

  // Plain text with escapes; an unknown escape keeps its backslash.
  std::string Unescape(std::string_view text, int line_number) {
    std::string out;
    out.reserve(text.size());
    bool reported = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A backslash at the very end sees '\0' here and falls through to the unknown case, which
      // keeps it.
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (next == 'n') {
        out.push_back('\n');
        ++i;
      } else if (next == 't') {
        out.push_back('\t');
        ++i;
      } else if (next == '\\') {
        out.push_back('\\');
        ++i;
      } else {
        // i is not advanced, so the next round copies the following character as it is: "\q" stays
        // "\q".
        out.push_back('\\');
        // One warning per text is enough, however many such escapes it holds.
        if (!reported) {
          Warn(line_number, "unknown escape kept as a backslash");
          reported = true;
        }
      }
    }
    return out;
  }

  // "#12" refers to string 12, while "#" and "#1a" are plain text. "#0" and "#70000" are all
  // digits but out of range and give nothing, so the caller leaves the entry out. The value is not
  // trimmed: with a blank before the "#" it is plain text.
  std::optional<TextValue> ReadText(std::string_view text, int line_number) {
    if (text.size() > 1 && text.front() == '#') {
      const std::string_view digits = text.substr(1);
      bool all_digits = true;
      for (const char c : digits) {
        all_digits = all_digits && c >= '0' && c <= '9';
      }
      if (all_digits) {
        const auto id = ParseInt(digits, kMinStringId, kMaxStringId);
        if (!id) {
          Warn(line_number, "string reference out of range");
          return std::nullopt;
        }
        return TextValue{std::string(), *id};
      }
    }
    return TextValue{Unescape(text, line_number), 0};
  }

  void ReadStringLine(std::string_view line, int line_number) {
    // The first '=' splits the line, so the value may contain more of them: "7=a=b" stores "a=b"
    // under 7.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      Warn(line_number, "string line without '='");
      return;
    }
    const auto id = ParseInt(line.substr(0, equals), kMinStringId, kMaxStringId);
    if (!id) {
      Warn(line_number, "bad string id");
      return;
    }
    // Goes to Unescape and not ReadText, so a string value of "#5" is kept literally and cannot
    // refer to another string. A repeated id replaces the earlier string without a warning.
    strings_[*id] = Unescape(line.substr(equals + 1), line_number);
  }

  void ReadDialogLine(std::string_view line, int line_number) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      Warn(line_number, "dialog line without '='");
      return;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    if (key == "caption") {
      // An unusable reference leaves the caption as it was. Of several usable caption lines, the
      // last one counts, and it sets both fields together.
      if (auto text = ReadText(value, line_number)) {
        dialog_.caption = std::move(text->text);
        dialog_.caption_string_id = text->string_id;
      }
    } else if (key == "size") {
      ReadSize(value, line_number);
    } else if (key == "font") {
      ReadFont(value, line_number);
    } else if (key == "control") {
      ReadControl(value, line_number);
    } else {
      Warn(line_number, "unknown dialog entry");
    }
  }

  void ReadSize(std::string_view value, int line_number) {
    const std::size_t comma = value.find(',');
    const auto width = comma == std::string_view::npos
                           ? std::nullopt
                           : ParseInt(value.substr(0, comma), 0, kMaxExtent);
    const auto height = comma == std::string_view::npos
                            ? std::nullopt
                            : ParseInt(value.substr(comma + 1), 0, kMaxExtent);
    // Both numbers are checked before either is stored, so a bad line never changes just one of
    // them. "200,100,5" is bad too, as "100,5" is not a whole number.
    if (!width || !height) {
      Warn(line_number, "bad dialog size");
      return;
    }
    dialog_.width = *width;
    dialog_.height = *height;
  }

  void ReadFont(std::string_view value, int line_number) {
    const std::size_t comma = value.find(',');
    const auto size = comma == std::string_view::npos
                          ? std::nullopt
                          : ParseInt(value.substr(0, comma), 1, kMaxFontSize);
    // Everything after the first comma is the name, trimmed: "8, Sans" gives size 8 and "Sans". A
    // name of blanks alone counts as missing.
    const std::string_view name =
        comma == std::string_view::npos ? "" : Trim(value.substr(comma + 1));
    if (!size || name.empty()) {
      Warn(line_number, "bad dialog font");
      return;
    }
    dialog_.font_size = *size;
    dialog_.font_name = std::string(name);
  }

  // Combines the named bits, as in "tabstop|group". An unknown name costs only that flag; the
  // control itself is still added.
  std::uint32_t ReadFlags(std::string_view text, int line_number) {
    text = Trim(text);
    if (text == "-" || text.empty()) {
      return kStyleNone;
    }
    std::uint32_t style = kStyleNone;
    std::size_t start = 0;
    // The <= lets an empty piece after a trailing '|' be looked at and reported: in "tabstop|"
    // start reaches 8, the length of the text, and the round there finds an empty name.
    while (start <= text.size()) {
      std::size_t end = text.find('|', start);
      if (end == std::string_view::npos) {
        end = text.size();
      }
      const std::string_view name = Trim(text.substr(start, end - start));
      bool known = false;
      for (const NamedFlag& flag : kFlags) {
        if (flag.name == name) {
          style |= flag.flag;
          known = true;
        }
      }
      if (!known) {
        Warn(line_number, "unknown control flag '" + std::string(name) + "' ignored");
      }
      start = end + 1;
    }
    return style;
  }

  // Builds the control in a local variable and appends it as the last step, so a line refused at
  // some check leaves the dialog untouched. With "10,button,5,6,50,14,tabstop,Yes, all" the first
  // seven commas end the fields and the text is "Yes, all".
  void ReadControl(std::string_view value, int line_number) {
    // Seven fields before the text, which may itself hold commas.
    std::string_view fields[7];
    std::size_t start = 0;
    for (std::string_view& field : fields) {
      const std::size_t comma = value.find(',', start);
      if (comma == std::string_view::npos) {
        Warn(line_number, "control line with too few fields");
        return;
      }
      field = value.substr(start, comma - start);
      start = comma + 1;
    }
    const std::string_view text = value.substr(start);

    ControlTemplate control;
    const auto id = ParseInt(fields[0], kMinControlId, kMaxControlId);
    if (!id) {
      Warn(line_number, "bad control id");
      return;
    }
    control.id = *id;
    const std::string_view kind_name = Trim(fields[1]);
    bool known_kind = false;
    for (const NamedKind& kind : kKinds) {
      if (kind.name == kind_name) {
        control.kind = kind.kind;
        known_kind = true;
      }
    }
    if (!known_kind) {
      Warn(line_number, "unknown control kind '" + std::string(kind_name) + "'");
      return;
    }
    const auto x = ParseInt(fields[2], kMinCoordinate, kMaxCoordinate);
    const auto y = ParseInt(fields[3], kMinCoordinate, kMaxCoordinate);
    const auto width = ParseInt(fields[4], 0, kMaxExtent);
    const auto height = ParseInt(fields[5], 0, kMaxExtent);
    if (!x || !y || !width || !height) {
      Warn(line_number, "bad control position or size");
      return;
    }
    control.x = *x;
    control.y = *y;
    control.width = *width;
    control.height = *height;
    control.style = ReadFlags(fields[6], line_number);
    auto text_value = ReadText(text, line_number);
    if (!text_value) {
      return;
    }
    control.text = std::move(text_value->text);
    control.text_string_id = text_value->string_id;
    // Controls with id -1 may occur any number of times. For other ids the first control in the
    // dialog is kept, unlike repeated strings and dialogs, where the later one wins.
    if (control.id != kMinControlId) {
      for (const ControlTemplate& existing : dialog_.controls) {
        if (existing.id == control.id) {
          Warn(line_number, "control id " + std::to_string(control.id) + " used twice; skipped");
          return;
        }
      }
    }
    // Controls stay in the order of their lines.
    dialog_.controls.push_back(std::move(control));
  }

  std::string_view source_;
  std::map<int, std::string>& strings_;
  std::map<int, DialogTemplate>& dialogs_;
  std::vector<ResourceWarning>& warnings_;
  Section section_ = Section::kNone;
  // The dialog being gathered; meaningful only while section_ is kDialog.
  DialogTemplate dialog_;
};

}  // namespace

std::string ResourceWarning::ToString() const {
  return source + ":" + std::to_string(line) + ": " + message;
}

TextResourceModule::TextResourceModule(std::string name) : name_(std::move(name)) {}

// The name serves both as the module's name and as the source in its warnings. The result is never
// null: a text without a usable line gives an empty module with its warnings.
std::unique_ptr<TextResourceModule> TextResourceModule::FromText(std::string_view text,
                                                                 std::string name) {
  auto module = std::make_unique<TextResourceModule>(name);
  module->AddText(text, name);
  return module;
}

std::unique_ptr<TextResourceModule> TextResourceModule::FromFile(const std::string& path) {
  // Going through u8string makes the path's bytes count as UTF-8 on every platform; a plain char
  // string would be taken in the native narrow encoding, which on Windows may differ.
  const std::filesystem::path file_path(std::u8string(path.begin(), path.end()));
  std::error_code error;
  // The overloads with an error code report a missing or unreadable path through it instead of
  // throwing, so such failures end in null.
  if (!std::filesystem::is_regular_file(file_path, error)) {
    return nullptr;
  }
  const auto size = std::filesystem::file_size(file_path, error);
  if (error || size > kMaxFileBytes) {
    return nullptr;
  }
  std::ifstream stream(file_path, std::ios::binary);
  if (!stream) {
    return nullptr;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  content.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  // The size is checked again on what was really read, because the file may have grown since
  // file_size was asked.
  if (stream.bad() || content.size() > kMaxFileBytes) {
    return nullptr;
  }
  return FromText(content, path);
}

// Each call starts a new Reader, so entries of one text cannot continue a section of the text
// before it, and line numbers begin at 1 again. Warnings of all texts collect in the one list.
void TextResourceModule::AddText(std::string_view text, std::string_view source) {
  Reader(source, strings_, dialogs_, warnings_).Read(text);
}

// A string defined as empty is found and returned as an empty text, which differs from the nothing
// given for an unknown id.
std::optional<std::string> TextResourceModule::LoadString(int id) const {
  const auto found = strings_.find(id);
  if (found == strings_.end()) {
    return std::nullopt;
  }
  return found->second;
}

// The pointer refers into the map and belongs to the module. Adding other dialogs does not move
// the entry, so it stays valid as long as the module lives.
const DialogTemplate* TextResourceModule::FindDialog(int id) const {
  const auto found = dialogs_.find(id);
  return found == dialogs_.end() ? nullptr : &found->second;
}

// The ids come out in ascending order and without repeats, since they are the keys of a std::map.
std::vector<int> TextResourceModule::StringIds() const {
  std::vector<int> ids;
  ids.reserve(strings_.size());
  for (const auto& entry : strings_) {
    ids.push_back(entry.first);
  }
  return ids;
}

std::vector<int> TextResourceModule::DialogIds() const {
  std::vector<int> ids;
  ids.reserve(dialogs_.size());
  for (const auto& entry : dialogs_) {
    ids.push_back(entry.first);
  }
  return ids;
}

}  // namespace framework
