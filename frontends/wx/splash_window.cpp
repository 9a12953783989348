/*
 * Lays out the start-up splash from a dialog template and paints it. The constructor turns the
 * template's size into pixels through the font's dialog units and fills the client area with one
 * panel. The version text becomes a label on that panel, while OnPaint draws gradient, icon and
 * title anew from the stored title and icon name.
 */
#include "frontends/wx/splash_window.h"

#include <wx/dcbuffer.h>
#include <wx/panel.h>

#include "frontends/wx/dialog_units.h"
#include "frontends/wx/images.h"

namespace wxgui {
namespace {

// How much larger than its own size the icon is drawn on the splash.
constexpr int kIconScale = 3;

}  // namespace

// icon_name is kept as a view, so its characters must outlive the window: OnPaint looks the image
// up again at each paint.
SplashWindow::SplashWindow(const framework::DialogTemplate& definition, int version_label,
                           const std::string& title, const std::string& version_text,
                           std::string_view icon_name)
    // The template's caption (none), so that nothing takes the splash for the main window.
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(definition.caption), wxDefaultPosition,
              wxDefaultSize, wxFRAME_NO_TASKBAR | wxBORDER_SIMPLE),
      title_(title),
      icon_name_(icon_name) {
  const wxFont font = DialogFont(definition.font_name, definition.font_size);
  const DialogUnits units = MeasureDialogUnits(font);
  SetClientSize(units.X(definition.width), units.Y(definition.height));
  auto* panel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), GetClientSize());
  // wxAutoBufferedPaintDC needs this style; OnPaint then has to cover the whole panel, which its
  // gradient does.
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  panel->SetFont(font);
  panel->Bind(wxEVT_PAINT, &SplashWindow::OnPaint, this);
  // Of the template's controls just the one with this id is created; without it version_ stays
  // null and VersionText returns an empty string.
  for (const framework::ControlTemplate& control : definition.controls) {
    if (control.id == version_label) {
      const wxRect rect = units.Rect(control.x, control.y, control.width, control.height);
      version_ = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(version_text),
                                  rect.GetPosition(), rect.GetSize(), wxST_NO_AUTORESIZE);
      version_->SetBackgroundColour(*wxWHITE);
    }
  }
  SetIcons(ProgramIcons(icon_name));
  Centre();
}

std::string SplashWindow::VersionText() const {
  return version_ != nullptr ? std::string(version_->GetLabel().utf8_str()) : std::string();
}

void SplashWindow::OnPaint(wxPaintEvent& event) {
  auto* panel = static_cast<wxWindow*>(event.GetEventObject());
  wxAutoBufferedPaintDC dc(panel);
  const wxSize size = panel->GetClientSize();
  dc.GradientFillLinear(wxRect(size), wxColour(255, 255, 255), wxColour(196, 212, 232), wxSOUTH);
  const wxBitmap icon = ImageBitmap(icon_name_);
  // Left edge of the drawing. With a panel 400 wide and a 32-pixel icon, the icon starts at 40 and
  // the title at 40 + 96 + 20 = 156; without an icon the title starts at 40.
  int text_left = size.GetWidth() / 10;
  if (icon.IsOk()) {
    const wxImage large = icon.ConvertToImage().Scale(
        icon.GetWidth() * kIconScale, icon.GetHeight() * kIconScale, wxIMAGE_QUALITY_NEAREST);
    dc.DrawBitmap(wxBitmap(large), text_left, size.GetHeight() / 4, true);
    text_left += large.GetWidth() + size.GetWidth() / 20;
  }
  wxFont big = panel->GetFont();
  big.SetPointSize(big.GetPointSize() * 3);
  big.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(big);
  dc.SetTextForeground(wxColour(32, 48, 80));
  dc.DrawText(wxString::FromUTF8(title_), text_left, size.GetHeight() / 4);
}

}  // namespace wxgui
