#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/color_picker.h"
#include "framework/folder_picker.h"

namespace win32gui {

// The framework's folder picker: the file dialog in its folder mode (IFileOpenDialog) when the
// thread has COM, else the shell's folder browser (SHBrowseForFolderW).
class Win32FolderPicker final : public framework::FolderPicker {
 public:
  std::optional<std::string> Pick(const std::string& title, bool folders_only,
                                  const framework::Dialog* owner) override;
};

// The framework's colour picker on the system's (ChooseColorW), opened full with the initial
// colour chosen; the custom colours the user mixed stay for the next pick of this picker.
class Win32ColorPicker final : public framework::ColorPicker {
 public:
  std::optional<std::uint32_t> Pick(std::uint32_t initial, const framework::Dialog* owner) override;

 private:
  std::array<std::uint32_t, 16> custom_colours_{};
};

}  // namespace win32gui
