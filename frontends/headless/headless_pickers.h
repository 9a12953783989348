#pragma once

#include "framework/color_picker.h"
#include "framework/folder_picker.h"

namespace headless {

// Without a screen nobody can choose: every picker is cancelled.
class HeadlessFolderPicker final : public framework::FolderPicker {
 public:
  std::optional<std::string> Pick(const std::string& title, bool folders_only,
                                  const framework::Dialog* owner) override;
};

class HeadlessColorPicker final : public framework::ColorPicker {
 public:
  std::optional<std::uint32_t> Pick(std::uint32_t initial, const framework::Dialog* owner) override;
};

}  // namespace headless
