#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <cstdint>
#include <string>

#include "framework/picture.h"

namespace wxgui {

// A picture control: the image it names (its text, or its resource id), or else, for a framed
// picture, a swatch of its colour.
class PictureWindow final : public wxWindow {
 public:
  PictureWindow(wxWindow* parent, const wxRect& rect, framework::Picture& model);

  // Repaints when the model's image or colour changed.
  void Sync();

 private:
  void OnPaint(wxPaintEvent& event);
  wxBitmap CurrentImage() const;

  framework::Picture& model_;
  std::uint32_t shown_colour_ = 0;
  int shown_image_ = 0;
  std::string shown_text_;
};

// A colour as the platform's programs write it (red in the low byte) as a toolkit colour, and
// back.
wxColour ToColour(std::uint32_t colour);
std::uint32_t FromColour(const wxColour& colour);

}  // namespace wxgui
