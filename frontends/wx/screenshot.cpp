#include "frontends/wx/screenshot.h"

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <memory>

namespace wxgui {

namespace {

// GTK draws a newly shown window on its next frame, and until then the screen still shows
// what was there before: the window gets this long to be drawn.
constexpr auto kDrawTime = std::chrono::milliseconds(400);
constexpr unsigned long kDispatchSliceMs = 20;

void LetDraw() {
  std::unique_ptr<wxGUIEventLoop> own;
  std::unique_ptr<wxEventLoopActivator> activator;
  if (wxEventLoopBase::GetActive() == nullptr) {
    own = std::make_unique<wxGUIEventLoop>();
    activator = std::make_unique<wxEventLoopActivator>(own.get());
  }
  wxEventLoopBase& loop = *wxEventLoopBase::GetActive();
  const auto end = std::chrono::steady_clock::now() + kDrawTime;
  while (std::chrono::steady_clock::now() < end) {
    loop.YieldFor(wxEVT_CATEGORY_ALL);
    loop.DispatchTimeout(kDispatchSliceMs);
  }
}

}  // namespace

bool SaveScreenshot(wxWindow& window, const std::string& path) {
  window.Raise();
  window.Refresh();
  window.Update();
  LetDraw();
  // Without a window manager the window's own position is not where the screen shows it.
  const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
  const wxSize size = window.GetClientSize();
  if (size.GetWidth() <= 0 || size.GetHeight() <= 0) {
    return false;
  }
  // What the X server shows there now (the toolkit's screen DC keeps an old picture).
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x, origin.y,
                                                 size.GetWidth(), size.GetHeight());
  if (pixels == nullptr) {
    return false;
  }
  const gboolean saved = gdk_pixbuf_save(pixels, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixels);
  return saved != FALSE;
}

}  // namespace wxgui
