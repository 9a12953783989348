/*
 * Gets the GDK window behind a toolkit window and asks for its X id only after checking its type,
 * since that call is valid for X11 windows alone.
 */
#include "frontends/wx/native_window.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace wxgui {

platform::WindowHandle NativeWindowOf(wxWindow& window) {
#ifdef GDK_WINDOWING_X11
  GtkWidget* widget = window.GetHandle();
  GdkWindow* native = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
  if (native != nullptr && GDK_IS_X11_WINDOW(native)) {
    return platform::WindowHandle{gdk_x11_window_get_xid(native)};
  }
#endif
  return platform::kNoWindow;
}

}  // namespace wxgui
