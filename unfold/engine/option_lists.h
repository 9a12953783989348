#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The two ordered option lists of the job: the sources of the material name and the searches
// for the base front face. Each entry is known by a code, which is what the settings file
// stores; the row texts come from the string table.
enum class OptionList { kMaterialName, kFrontFace };

struct OptionEntry {
  int code;
  int string_id;
};

// One row of a list: the entry's code and whether it is switched on.
struct OptionRowState {
  int code = 1;
  bool on = false;

  friend bool operator==(const OptionRowState&, const OptionRowState&) = default;
};

// The number of entries: 4 material-name sources, 6 front-face searches.
int OptionCount(OptionList list);

// The entries in the order the window shows them when it opens.
std::span<const OptionEntry> OptionEntriesInInitialOrder(OptionList list);

// The string id of the entry of that code; 0 for a code outside the list.
int OptionStringId(OptionList list, int code);

// The rows the window opens with, all off.
std::vector<OptionRowState> InitialOptionRows(OptionList list);

// The stored order and on/off texts when the file has none ("1234"/"0000", "123456"/"000000").
std::string DefaultOptionOrderText(OptionList list);
std::string DefaultOptionOnOffText(OptionList list);

// Rebuilds a list from its stored texts: each order digit that is a code not yet placed adds
// its entry, switched on when the on/off text has "1" at position code - 1; the missing codes
// follow in code order, off. The result always holds every code exactly once.
std::vector<OptionRowState> DecodeOptionRows(std::string_view order_text,
                                             std::string_view on_off_text, int count);

// The codes of the rows in list order, one digit each.
std::string OptionOrderText(const std::vector<OptionRowState>& rows);

// One "1" or "0" per code 1..count, in code order; a code without a row counts as off.
std::string OptionOnOffText(const std::vector<OptionRowState>& rows, int count);
