#pragma once

#include <string>
#include <string_view>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "frontends/win32/win32_api.h"

namespace win32gui {

// The splash shown while a program starts: a window without caption or task bar entry, sized
// by its template in the template's font, painted with the program's icon and title, and the
// version text in the template's label.
class Win32Splash {
 public:
  Win32Splash(const framework::DialogTemplate& definition, int version_label, std::string title,
              const std::string& version_text, std::string_view icon_name);
  ~Win32Splash();
  Win32Splash(const Win32Splash&) = delete;
  Win32Splash& operator=(const Win32Splash&) = delete;

  // The window; null when it could not be made.
  HWND Handle() const { return window_; }
  // Shows it centred and paints it at once (the start-up keeps the UI thread busy after).
  void Show();

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint(HDC dc) const;

  framework::Dialog model_;
  std::string title_;
  std::string_view icon_name_;
  HWND window_ = nullptr;
  HFONT title_font_ = nullptr;
};

}  // namespace win32gui
