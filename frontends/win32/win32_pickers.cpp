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

// The file dialog in its folder mode (IFileOpenDialog, FOS_PICKFOLDERS); nothing when the user
// cancelled, kUnavailable when the dialog could not be made (no COM on this thread).
enum class FileDialogOutcome { kChosen, kCancelled, kUnavailable };

FileDialogOutcome PickWithFileDialog(const std::wstring& title, bool folders_only, HWND owner,
                                     std::wstring& chosen) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog))) ||
      dialog == nullptr) {
    return FileDialogOutcome::kUnavailable;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_PICKFOLDERS | FOS_NOCHANGEDIR;
  if (folders_only) {
    options |= FOS_FORCEFILESYSTEM;
  }
  dialog->SetOptions(options);
  dialog->SetTitle(title.c_str());
  FileDialogOutcome outcome = FileDialogOutcome::kCancelled;
  if (SUCCEEDED(dialog->Show(owner))) {
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->GetResult(&item)) && item != nullptr) {
      PWSTR path = nullptr;
      // A choice outside the file system has no path: nothing was picked.
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path != nullptr) {
        chosen = path;
        outcome = FileDialogOutcome::kChosen;
        CoTaskMemFree(path);
      }
      item->Release();
    }
  }
  dialog->Release();
  return outcome;
}

}  // namespace

std::optional<std::string> Win32FolderPicker::Pick(const std::string& title, bool folders_only,
                                                   const framework::Dialog* owner) {
  const std::wstring wide_title = platform::WideText(title);
  std::wstring chosen;
  switch (PickWithFileDialog(wide_title, folders_only, ShownOwner(owner), chosen)) {
    case FileDialogOutcome::kChosen:
      return platform::NarrowText(chosen);
    case FileDialogOutcome::kCancelled:
      return std::nullopt;
    case FileDialogOutcome::kUnavailable:
      break;
  }
  // Without COM on the thread: the shell's older folder browser.
  BROWSEINFOW browse{};
  browse.hwndOwner = ShownOwner(owner);
  browse.lpszTitle = wide_title.c_str();
  browse.ulFlags = folders_only ? BIF_RETURNONLYFSDIRS : 0u;
  PIDLIST_ABSOLUTE browsed = SHBrowseForFolderW(&browse);
  if (browsed == nullptr) {
    return std::nullopt;
  }
  // A choice outside the file system (a virtual folder) has no path: nothing was picked.
  std::wstring path(MAX_PATH + 1, L'\0');
  const bool has_path = SHGetPathFromIDListW(browsed, path.data()) != FALSE;
  CoTaskMemFree(browsed);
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
