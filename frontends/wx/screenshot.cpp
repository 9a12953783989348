#include "frontends/wx/screenshot.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

namespace wxgui {

bool SaveScreenshot(wxWindow& window, const std::string& path) {
  window.Raise();
  window.Refresh();
  window.Update();
  wxTheApp->Yield(true);
  // Without a window manager the window's own position is not where the screen shows it.
  const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
  const wxSize size = window.GetClientSize();
  if (size.GetWidth() <= 0 || size.GetHeight() <= 0) {
    return false;
  }
  wxBitmap bitmap(size);
  wxMemoryDC memory(bitmap);
  wxScreenDC screen;
  memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, origin.x, origin.y);
  memory.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

}  // namespace wxgui
