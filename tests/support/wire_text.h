#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cadsim/journal.h"
#include "shared/cad/wire/wire_value.h"

namespace test_support {

// One value in the readable form of shared/cad/value_text.h, read as the type letter of
// wire_protocol.h says: B as TRUE / FALSE, T as "..." or null, arrays as [a, b], numbers.
std::string WireText(char letter, const cad::wire::WireValue& value);
// The values of a call, one per letter.
std::vector<std::string> WireTexts(std::string_view letters, const cad::wire::WireValues& values);

// `Port.Method(arg, arg)`, followed by ` -> 0x8000FFFF` when the status is not 0; a call at
// which the CAD ended (fault "exit") shows the status the program got, kDisconnected.
std::string JournalLine(const cadsim::JournalEntry& entry);

}  // namespace test_support
