#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace win32gui {

// Window classes of the controls as a template names them: the system's predefined atoms for
// the standard controls, the common controls by name.
inline constexpr std::uint16_t kButtonAtom = 0x0080;
inline constexpr std::uint16_t kEditAtom = 0x0081;
inline constexpr std::uint16_t kStaticAtom = 0x0082;
inline constexpr std::uint16_t kComboBoxAtom = 0x0085;
inline constexpr const char16_t* kListViewClass = u"SysListView32";
inline constexpr const char16_t* kUpDownClass = u"msctls_updown32";

// Combo boxes are given this much more height in dialog units for their open list: the
// templates give the height of the closed field.
inline constexpr int kComboListHeight = 120;

// The window style and class of one control of a model, as the template in memory holds them.
struct ControlClass {
  std::uint16_t atom = 0;  // 0: the class is `name`
  const char16_t* name = nullptr;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
};
ControlClass ClassOf(const framework::Control& control);

// The window style of the dialog itself (a popup window with a caption, a system menu and a
// minimise box, its font set from the template).
std::uint32_t DialogStyle();

// The dialog in memory as CreateDialogIndirectParamW takes it (a DLGTEMPLATEEX and its
// DLGITEMTEMPLATEEX items, DWORD-aligned as the system requires): the model's title and
// controls (their texts, positions in dialog units, kinds, styles, enabled and visible states)
// in the template's font. The buffer's start is DWORD-aligned since it is a vector's storage.
// style and ex_style: the dialog window's own (DialogStyle() by default).
std::vector<std::uint16_t> BuildDialogTemplate(const framework::Dialog& model,
                                               const std::string& font_name, int font_size,
                                               std::uint32_t style = DialogStyle(),
                                               std::uint32_t ex_style = 0);

}  // namespace win32gui
