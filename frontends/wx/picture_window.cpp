/*
 * Paints a picture model as a centred image or a plain colour swatch, and converts between packed
 * colours and toolkit colours. Sync compares the model with the values last seen and only requests
 * a repaint; OnPaint then reads the model afresh.
 */
#include "frontends/wx/picture_window.h"

#include <wx/dcbuffer.h>

#include "frontends/wx/images.h"
#include "resources/images.h"

namespace wxgui {

// For example, 0xff8000 gives red 0, green 128 and blue 255; bits above the low 24 are ignored.
wxColour ToColour(std::uint32_t colour) {
  return wxColour(static_cast<unsigned char>(colour & 0xff),
                  static_cast<unsigned char>((colour >> 8) & 0xff),
                  static_cast<unsigned char>((colour >> 16) & 0xff));
}

std::uint32_t FromColour(const wxColour& colour) {
  return static_cast<std::uint32_t>(colour.Red()) |
         (static_cast<std::uint32_t>(colour.Green()) << 8) |
         (static_cast<std::uint32_t>(colour.Blue()) << 16);
}

PictureWindow::PictureWindow(wxWindow* parent, const wxRect& rect, framework::Picture& model)
    : wxWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
               model.HasStyle(framework::kStyleBorder) ? wxBORDER_SUNKEN : wxBORDER_NONE),
      model_(model),
      shown_colour_(model.Colour()),
      shown_image_(model.Image()),
      shown_text_(model.Text()) {
  // The buffered paint DC needs this style: OnPaint covers the whole client area, so no separate
  // erase is wanted.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PictureWindow::OnPaint, this);
}

void PictureWindow::Sync() {
  if (model_.Colour() != shown_colour_ || model_.Image() != shown_image_ ||
      model_.Text() != shown_text_) {
    shown_colour_ = model_.Colour();
    shown_image_ = model_.Image();
    shown_text_ = model_.Text();
    Refresh();
  }
}

wxBitmap PictureWindow::CurrentImage() const {
  // A non-empty text wins over the resource id, even when no image can be loaded for it.
  if (!model_.Text().empty()) {
    return ImageBitmap(model_.Text());
  }
  const std::string_view name = resources::ImageNameOfId(model_.Image());
  return name.empty() ? wxBitmap() : ImageBitmap(name);
}

void PictureWindow::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  const wxBitmap image = CurrentImage();
  // The border flag was fixed from the model's style at construction; without a border, a missing
  // image leaves just the parent's background.
  if (!image.IsOk() && HasFlag(wxBORDER_SUNKEN)) {
    dc.SetBrush(wxBrush(ToColour(model_.Colour())));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    return;
  }
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  if (image.IsOk()) {
    // A 32-pixel image in a 100-pixel width starts at 34; a larger image gets a negative offset
    // and is cropped on both sides.
    dc.DrawBitmap(image, (size.GetWidth() - image.GetWidth()) / 2,
                  (size.GetHeight() - image.GetHeight()) / 2, true);
  }
}

}  // namespace wxgui
