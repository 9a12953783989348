#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <string>

namespace wxgui {

// Pixels per dialog unit, measured on the dialog's font the way the templates mean them: a
// horizontal unit is a quarter of the font's average character width, a vertical unit an eighth
// of its height.
struct DialogUnits {
  int base_x = 6;
  int base_y = 13;

  // Rounded to the nearest pixel, as the platform's dialogs do.
  int X(int units) const { return (units * base_x * 2 + 4) / 8; }
  int Y(int units) const { return (units * base_y * 2 + 8) / 16; }
  wxRect Rect(int x, int y, int width, int height) const {
    return {X(x), Y(y), X(width), Y(height)};
  }
};

// The font that stands in for a template's font here: the face itself when it is installed,
// else the desktop's sans-serif face (a Japanese face for the Japanese templates' fonts), at the
// template's point size.
wxFont DialogFont(const std::string& face_name, int point_size);

// The dialog units of a font.
DialogUnits MeasureDialogUnits(const wxFont& font);

}  // namespace wxgui
