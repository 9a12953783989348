/*
 * Translates the framework's message box flags into toolkit styles and the pressed button back
 * into a framework answer. Show finds a visible parent, runs the box modally and passes the result
 * through MessageBoxAnswer, which needs the same flags to interpret a box closed without a choice.
 */
#include "frontends/wx/wx_message_boxes.h"

#include <wx/msgdlg.h>

#include "frontends/wx/window_set.h"

namespace wxgui {
namespace {

// The flags hold two separate fields: 0x34 splits into button value 0x04 and icon value 0x30.
constexpr std::uint32_t kButtonMask = 0x0f;
constexpr std::uint32_t kIconMask = 0xf0;

}  // namespace

long MessageBoxStyle(std::uint32_t flags) {
  long style = 0;
  switch (flags & kButtonMask) {
    case framework::kMbOkCancel:
      style |= wxOK | wxCANCEL;
      break;
    case framework::kMbYesNo:
      style |= wxYES_NO;
      break;
    // Button values not listed above get a single OK button.
    default:
      style |= wxOK;
      break;
  }
  switch (flags & kIconMask) {
    case framework::kMbIconError:
      style |= wxICON_ERROR;
      break;
    case framework::kMbIconQuestion:
      style |= wxICON_QUESTION;
      break;
    case framework::kMbIconWarning:
      style |= wxICON_WARNING;
      break;
    case framework::kMbIconInformation:
      style |= wxICON_INFORMATION;
      break;
    default:
      style |= wxICON_NONE;
      break;
  }
  return style;
}

int MessageBoxAnswer(int pressed, std::uint32_t flags) {
  switch (pressed) {
    case wxID_OK:
      return framework::kAnswerOk;
    case wxID_YES:
      return framework::kAnswerYes;
    case wxID_NO:
      return framework::kAnswerNo;
    // Cancel and closing the box both land here: a Yes/No box answers No, an OK box OK, and others
    // Cancel.
    default:
      return (flags & kButtonMask) == framework::kMbYesNo ? framework::kAnswerNo
             : (flags & kButtonMask) == framework::kMbOk  ? framework::kAnswerOk
                                                          : framework::kAnswerCancel;
  }
}

int WxMessageBoxes::Show(const std::string& text, const std::string& caption, std::uint32_t flags,
                         const framework::Dialog* owner) {
  wxWindow* parent = windows_.NativeWindowOf(owner);
  if (parent != nullptr && !parent->IsShown()) {
    parent = nullptr;
  }
  wxMessageDialog box(parent, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                      MessageBoxStyle(flags) | wxCENTRE);
  // ShowModal runs a nested event loop, so a second box can open before this one returns; the
  // count is then 2.
  ++open_;
  const int pressed = box.ShowModal();
  --open_;
  return MessageBoxAnswer(pressed, flags);
}

}  // namespace wxgui
