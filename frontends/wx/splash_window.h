#pragma once

#include <wx/frame.h>
#include <wx/stattext.h>

#include <string>
#include <string_view>

#include "framework/dialog_template.h"

namespace wxgui {

// The splash shown while a program starts: a window without caption, sized by its template,
// with the program's icon and title and the version text in the template's label.
class SplashWindow final : public wxFrame {
 public:
  SplashWindow(const framework::DialogTemplate& definition, int version_label,
               const std::string& title, const std::string& version_text,
               std::string_view icon_name);

  std::string VersionText() const;

 private:
  void OnPaint(wxPaintEvent& event);

  std::string title_;
  std::string_view icon_name_;
  wxStaticText* version_ = nullptr;
};

}  // namespace wxgui
