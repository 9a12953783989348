/*
 * Shows the toolkit's folder and colour choosers as modal dialogs and returns the choice, or no
 * value when the user cancels. Both go through ShownParent to find their parent window.
 */
#include "frontends/wx/wx_pickers.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>

#include "frontends/wx/picture_window.h"
#include "frontends/wx/window_set.h"

namespace wxgui {
namespace {

// Falls back to no parent when the owner's window, or the main window in its place, is missing or
// hidden.
wxWindow* ShownParent(WindowSet& windows, const framework::Dialog* owner) {
  wxWindow* parent = windows.NativeWindowOf(owner);
  return parent != nullptr && parent->IsShown() ? parent : nullptr;
}

}  // namespace

std::optional<std::string> WxFolderPicker::Pick(const std::string& title, bool /*folders_only*/,
                                                const framework::Dialog* owner) {
  // The chooser offers folders of the file system only, whatever was asked.
  wxDirDialog chooser(ShownParent(windows_, owner), wxString::FromUTF8(title), wxEmptyString,
                      wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  // The path is returned as UTF-8, matching how the title is read.
  return std::string(chooser.GetPath().utf8_str());
}

std::optional<std::uint32_t> WxColorPicker::Pick(std::uint32_t initial,
                                                 const framework::Dialog* owner) {
  wxColourData data;
  // Asks for the full chooser with custom colours, where the platform makes a difference.
  data.SetChooseFull(true);
  // Colours travel as 32-bit values; ToColour and FromColour convert on the way in and out.
  data.SetColour(ToColour(initial));
  wxColourDialog chooser(ShownParent(windows_, owner), &data);
  if (chooser.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return FromColour(chooser.GetColourData().GetColour());
}

}  // namespace wxgui
