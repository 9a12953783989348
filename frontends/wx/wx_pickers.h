#pragma once

#include "framework/color_picker.h"
#include "framework/folder_picker.h"

namespace wxgui {

class WindowSet;

// The toolkit's folder chooser.
class WxFolderPicker final : public framework::FolderPicker {
 public:
  explicit WxFolderPicker(WindowSet& windows) : windows_(windows) {}
  std::optional<std::string> Pick(const std::string& title, bool folders_only,
                                  const framework::Dialog* owner) override;

 private:
  WindowSet& windows_;
};

// The toolkit's colour chooser, starting at the initial colour.
class WxColorPicker final : public framework::ColorPicker {
 public:
  explicit WxColorPicker(WindowSet& windows) : windows_(windows) {}
  std::optional<std::uint32_t> Pick(std::uint32_t initial, const framework::Dialog* owner) override;

 private:
  WindowSet& windows_;
};

}  // namespace wxgui
