#include "frontends/win32/win32_pickers.h"

#include "framework/dialog.h"
#include "frontends/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace win32gui {
namespace {

// The owner's window while it is on the screen; a hidden owner would hide the picker with it.
HWND ShownOwner(const framework::Dialog* owner) {
  if (owner == nullptr || owner->NativeWindow() == platform::kNoWindow) {
    return nullptr;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner->NativeWindow()));
  return IsWindow(window) && IsWindowVisible(window) ? window : nullptr;
}

}  // namespace

std::optional<std::string> Win32FolderPicker::Pick(const std::string& title, bool folders_only,
                                                   const framework::Dialog* owner) {
  const std::wstring wide_title = platform::WideText(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = ShownOwner(owner);
  browse.lpszTitle = wide_title.c_str();
  browse.ulFlags = folders_only ? BIF_RETURNONLYFSDIRS : 0u;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) {
    return std::nullopt;
  }
  // A choice outside the file system (a virtual folder) has no path: nothing was picked.
  std::wstring path(MAX_PATH + 1, L'\0');
  const bool has_path = SHGetPathFromIDListW(chosen, path.data()) != FALSE;
  CoTaskMemFree(chosen);
  if (!has_path) {
    return std::nullopt;
  }
  path.resize(path.find(L'\0'));
  return platform::NarrowText(path);
}

std::optional<std::uint32_t> Win32ColorPicker::Pick(std::uint32_t initial,
                                                    const framework::Dialog* owner) {
  // The framework's colours are the system's COLORREF values.
  std::array<COLORREF, 16> custom{};
  for (std::size_t i = 0; i < custom.size(); ++i) {
    custom[i] = custom_colours_[i];
  }
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = ShownOwner(owner);
  choose.rgbResult = initial & 0x00ffffffu;
  choose.lpCustColors = custom.data();
  choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  const bool confirmed = ChooseColorW(&choose) != FALSE;
  for (std::size_t i = 0; i < custom.size(); ++i) {
    custom_colours_[i] = custom[i];
  }
  if (!confirmed) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(choose.rgbResult);
}

}  // namespace win32gui
