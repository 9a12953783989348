#include "framework/folder_history.h"

namespace framework {
namespace {

// Removes later copies of earlier entries, then the entries beyond the capacity, so that a list
// reached by any way (hand-edited stores included) keeps its rules.
void KeepDistinct(ComboBox& box, int capacity) {
  for (int index = 0; index < box.Count();) {
    const std::string text = box.ItemText(index);
    const int first = box.FindStringExact(-1, text);
    if (first >= 0 && first < index) {
      box.DeleteString(index);
    } else {
      ++index;
    }
  }
  while (box.Count() > capacity && box.Count() > 0) {
    box.DeleteString(box.Count() - 1);
  }
}

}  // namespace

void AddToFolderHistory(ComboBox& box, const std::string& folder, int capacity) {
  for (int existing = box.FindStringExact(-1, folder); existing >= 0;
       existing = box.FindStringExact(-1, folder)) {
    box.DeleteString(existing);
  }
  box.InsertString(0, folder);
  box.SetCurSel(0);
  KeepDistinct(box, capacity);
}

void AppendToFolderHistory(ComboBox& box, const std::vector<std::string>& folders, int capacity) {
  for (const std::string& folder : folders) {
    if (box.Count() >= capacity) {
      break;
    }
    if (!folder.empty() && box.FindStringExact(-1, folder) < 0) {
      box.AddString(folder);
    }
  }
}

}  // namespace framework
