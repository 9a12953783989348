#pragma once

// The baseline refill of the target list, as the list did it before it sorted once: every row
// inserted at its sorted place one at a time (found by halving with the locale-aware comparison
// of a copy of the row's text against the key, which converts both texts each time) into the
// middle of the rows, each row holding a copy of every text of its columns, then its texts and
// check set one by one. The rows cost a sorted insert each, so the refill grows with the square
// of the row count. Used only to measure against.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "platform/collation.h"
#include "unfold/engine/cfolder_disp.h"
#include "unfold/window/target_list.h"

namespace bench_support {

// A row of the list as it was kept then: the texts of all four columns with it.
struct OneByOneRow {
  std::vector<std::string> texts;
  std::uint32_t data = 0;
  bool checked = false;
  bool selected = false;
  bool focused = false;
};
using OneByOneRows = std::vector<OneByOneRow>;

inline void OneByOneRefill(OneByOneRows& rows, const platform::Collator& collator,
                           const std::vector<CFolderDisp>& records, int column) {
  rows.clear();
  for (std::size_t index = 0; index < records.size(); ++index) {
    const CFolderDisp& record = records[index];
    const std::string texts[] = {record.file_name, std::string(), record.date_text, record.folder};
    const std::string& key = texts[column];
    std::size_t low = 0;
    std::size_t high = rows.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      const std::string row_text = rows[middle].texts[static_cast<std::size_t>(column)];
      if (collator.Compare(row_text, key) >= 0) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    OneByOneRow row;
    row.texts.assign(CTargetList::kColumnCount, std::string());
    row.texts[0] = record.file_name;
    row.data = CTargetList::RowNumber(index, 0);
    const auto at = rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(low), std::move(row));
    at->texts[CTargetList::kConfigurationColumn] = std::string();
    at->texts[CTargetList::kDateColumn] = record.date_text;
    at->texts[CTargetList::kPathColumn] = record.folder;
    at->checked = true;
  }
}

// Records of a large target folder: realistic names in collection order (not sorted), a few
// dozen folders, dates over a year.
inline std::vector<CFolderDisp> MakeRecords(std::size_t count) {
  std::vector<CFolderDisp> records;
  records.reserve(count);
  static constexpr const char* kStems[] = {"bracket_left",   "cover_plate", "Housing", "rib",
                                           "mounting_angle", "Panel_side",  "gusset",  "clip"};
  static constexpr const char* kExtensions[] = {"igs", "stp", "SLDPRT", "x_t", "sat", "step"};
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t r = state >> 8;
    CFolderDisp record;
    record.file_name = std::string(kStems[r % 8]) + "_" + std::to_string(r % 100000) + "." +
                       kExtensions[(r / 8) % 6];
    record.folder = "/srv/cad/target/assembly_" + std::to_string((r / 64) % 20) + "/revision_" +
                    std::to_string((r / 1280) % 12);
    record.date_text = "2024/" + std::to_string(10 + r % 3) + "/" + std::to_string(10 + r % 18) +
                       " " + std::to_string(r % 24) + ":" + std::to_string(10 + r % 50);
    records.push_back(std::move(record));
  }
  return records;
}

inline framework::ControlTemplate TargetListTemplate() {
  framework::ControlTemplate definition;
  definition.id = 1058;
  definition.kind = framework::ControlKind::kListView;
  definition.style = framework::kStyleReport | framework::kStyleCheckBoxes;
  return definition;
}

}  // namespace bench_support
