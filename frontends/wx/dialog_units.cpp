/*
 * Chooses the font for a dialog and measures the pixels per dialog unit on it, which the layout
 * then multiplies out. DialogFont settles on a face that is really installed, and
 * MeasureDialogUnits measures the font it is given on the screen, so the units match a substitute
 * face only if that same font is passed in.
 */
#include "frontends/wx/dialog_units.h"

#include <wx/dcscreen.h>
#include <wx/fontenum.h>

#include <array>
#include <string_view>

namespace wxgui {
namespace {

// Faces that templates name for Japanese texts, and the installed faces that stand in for them.
constexpr std::array<std::string_view, 5> kJapaneseTemplateFaces = {
    "MS UI Gothic", "MS Gothic", "MS PGothic", "MS Mincho", "Meiryo"};
constexpr std::array<const char*, 4> kJapaneseFaces = {"IPAPGothic", "IPAGothic",
                                                       "Noto Sans CJK JP", "VL Gothic"};

bool IsJapaneseTemplateFace(const std::string& face_name) {
  for (std::string_view face : kJapaneseTemplateFaces) {
    if (face_name == face) {
      return true;
    }
  }
  return false;
}

}  // namespace

wxFont DialogFont(const std::string& face_name, int point_size) {
  // A point size of zero or less falls back to 8 points.
  wxFontInfo info(point_size > 0 ? point_size : 8);
  const wxString face = wxString::FromUTF8(face_name);
  if (!face.empty() && wxFontEnumerator::IsValidFacename(face)) {
    return wxFont(info.FaceName(face));
  }
  if (IsJapaneseTemplateFace(face_name)) {
    for (const char* candidate : kJapaneseFaces) {
      if (wxFontEnumerator::IsValidFacename(candidate)) {
        return wxFont(info.FaceName(candidate));
      }
    }
  }
  return wxFont(info.Family(wxFONTFAMILY_SWISS));
}

// Letters 320 pixels wide in all give 320 / 26 = 12, then (12 + 1) / 2 = 6 as the horizontal base.
DialogUnits MeasureDialogUnits(const wxFont& font) {
  wxScreenDC dc;
  dc.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
  DialogUnits units;
  // The average of the 52 letters, rounded as the platform rounds it.
  units.base_x = (width / 26 + 1) / 2;
  units.base_y = dc.GetCharHeight();
  // A base of zero would shrink controls to nothing, so a failed measure returns the default 6 by
  // 13.
  if (units.base_x <= 0 || units.base_y <= 0) {
    return DialogUnits{};
  }
  return units;
}

}  // namespace wxgui
