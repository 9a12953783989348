#pragma once

#include <string>
#include <vector>

#include "framework/combo_box.h"

namespace framework {

// The programs keep the last ten target folders.
inline constexpr int kFolderHistorySize = 10;

// A history of folders kept in a combo box: most recent first, at most `capacity` entries, no
// two that differ only in case.

// Puts the folder at the top and selects it; every other entry of the same folder goes, and
// the oldest entries beyond the capacity are dropped.
void AddToFolderHistory(ComboBox& box, const std::string& folder, int capacity);

// Adds stored entries to the ones the box holds (in their order, or sorted in a sorted box),
// skipping empty texts and folders already listed, up to the capacity.
void AppendToFolderHistory(ComboBox& box, const std::vector<std::string>& folders, int capacity);

}  // namespace framework
