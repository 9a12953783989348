/*
 * Renders journal entries as readable call lines. JournalLine finds the operation's input letters,
 * WireTexts pairs them with the values by position, and WireText lets each letter choose the
 * conversion.
 */
#include "tests/support/wire_text.h"

#include <charconv>

#include "shared/cad/status.h"
#include "shared/cad/value_text.h"
#include "shared/cad/wire/wire_conversion.h"
#include "shared/cad/wire/wire_protocol.h"

namespace test_support {

namespace wire = cad::wire;

std::string WireText(char letter, const wire::WireValue& value) {
  switch (letter) {
    case 'B':
      return cad::ValueText(wire::BoolFromWire(value));
    case 'T':
    case 'o':
      return cad::ValueText(wire::TextFromWire(value));
    case 't':
      return cad::ValueText(static_cast<cad::WindowHandle>(value.AsUnsigned()));
    case 'd':
      return cad::ValueText(value.AsDouble());
    case 'A':
      return cad::ValueText(wire::VariantFromWire(value));
    default:
      return std::to_string(value.AsInteger());
  }
}

std::vector<std::string> WireTexts(std::string_view letters, const wire::WireValues& values) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Values beyond the last letter are read as 'A', so an operation FindOperation does not know,
    // which has no letters, still prints all its values.
    texts.push_back(WireText(i < letters.size() ? letters[i] : 'A', values[i]));
  }
  return texts;
}

std::string JournalLine(const cadsim::JournalEntry& entry) {
  const wire::OperationSpec* operation = wire::FindOperation(entry.op);
  std::string line = entry.op + "(";
  const std::vector<std::string> texts =
      WireTexts(operation != nullptr ? operation->inputs : std::string_view(), entry.values);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    line += (i > 0 ? ", " : "") + texts[i];
  }
  line += ')';
  cad::Status status = cad::kOk;
  // The exit fault decides alone; the entry's recorded status is not read then.
  if (entry.fault == "exit") {
    status = cad::kDisconnected;
  } else {
    std::int32_t number = 0;
    const auto* end = entry.status.data() + entry.status.size();
    // The status counts only when the number reaches the end of the text: "-2147418113" gives
    // 0x8000FFFF, while "12x" stops early and leaves kOk, so no arrow is added.
    if (std::from_chars(entry.status.data(), end, number).ptr == end) {
      status = number;
    }
  }
  if (status != cad::kOk) {
    line += " -> " + cad::StatusText(status);
  }
  return line;
}

}  // namespace test_support
