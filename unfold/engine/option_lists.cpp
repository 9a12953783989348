/*
 * Holds the two fixed option tables and converts ordered rows to and from the two digit texts that
 * store them. The order text follows the rows, while the on/off text is indexed by code, so moving
 * a row changes only the order text. Decoding tolerates damaged or short texts.
 */
#include "unfold/engine/option_lists.h"

#include <algorithm>

namespace {

// This is the opening order, with code 3 before code 2; it differs from the default stored order
// "1234".
constexpr OptionEntry kMaterialNameEntries[] = {
    {1, 107},  // "Get from File Name"
    {3, 108},  // "Get from Property"
    {2, 109},  // "Fix Material Name"
    {4, 154},  // "Get from Thickness"
};

constexpr OptionEntry kFrontFaceEntries[] = {
    {1, 110},  // "Face Color"
    {2, 111},  // "Fillet Face"
    {4, 112},  // "Right Triangle"
    {3, 113},  // "Max Area Face"
    {5, 153},  // "Stop for Select"
    {6, 210},  // "XY coordinate"
};

}  // namespace

// The counts are written out here and again as the lengths of the default texts, so a new table
// entry needs all of them changed.
int OptionCount(OptionList list) {
  return list == OptionList::kMaterialName ? 4 : 6;
}

std::span<const OptionEntry> OptionEntriesInInitialOrder(OptionList list) {
  if (list == OptionList::kMaterialName) {
    return kMaterialNameEntries;
  }
  return kFrontFaceEntries;
}

int OptionStringId(OptionList list, int code) {
  for (const OptionEntry& entry : OptionEntriesInInitialOrder(list)) {
    if (entry.code == code) {
      return entry.string_id;
    }
  }
  return 0;
}

std::vector<OptionRowState> InitialOptionRows(OptionList list) {
  std::vector<OptionRowState> rows;
  for (const OptionEntry& entry : OptionEntriesInInitialOrder(list)) {
    rows.push_back({entry.code, false});
  }
  return rows;
}

std::string DefaultOptionOrderText(OptionList list) {
  return list == OptionList::kMaterialName ? "1234" : "123456";
}

std::string DefaultOptionOnOffText(OptionList list) {
  return list == OptionList::kMaterialName ? "0000" : "000000";
}

std::vector<OptionRowState> DecodeOptionRows(std::string_view order_text,
                                             std::string_view on_off_text, int count) {
  std::vector<OptionRowState> rows;
  // Slot 0 stays unused so that a code is its own index; max keeps a negative count from turning
  // into a huge size.
  std::vector<bool> placed(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
  for (const char c : order_text) {
    // A character that is no digit stands for 0, which is no code.
    const int code = (c >= '0' && c <= '9') ? c - '0' : 0;
    // The range tests must come first, as they keep the index into placed within bounds.
    if (code < 1 || code > count || placed[static_cast<std::size_t>(code)]) {
      continue;
    }
    placed[static_cast<std::size_t>(code)] = true;
    // With order "31", on/off "101" and count 4, code 3 reads position 2 and code 1 position 0, so
    // both are on; codes 2 and 4 then follow, off.
    const std::size_t position = static_cast<std::size_t>(code - 1);
    rows.push_back({code, position < on_off_text.size() && on_off_text[position] == '1'});
  }
  for (int code = 1; code <= count; ++code) {
    if (!placed[static_cast<std::size_t>(code)]) {
      // Off even if the on/off text has a "1" for this code.
      rows.push_back({code, false});
    }
  }
  return rows;
}

std::string OptionOrderText(const std::vector<OptionRowState>& rows) {
  std::string text;
  for (const OptionRowState& row : rows) {
    // Codes are single digits; anything else would shift every later digit.
    const int code = (row.code >= 1 && row.code <= 9) ? row.code : 1;
    text.push_back(static_cast<char>('0' + code));
  }
  return text;
}

std::string OptionOnOffText(const std::vector<OptionRowState>& rows, int count) {
  std::string text(static_cast<std::size_t>(std::max(count, 0)), '0');
  for (const OptionRowState& row : rows) {
    // The range test keeps the index inside the text; rows with other codes are passed over.
    if (row.on && row.code >= 1 && row.code <= count) {
      text[static_cast<std::size_t>(row.code - 1)] = '1';
    }
  }
  return text;
}
