#include "frontends/win32/dialog_template_ex.h"

#include <limits>
#include <string_view>

#include "framework/combo_box.h"
#include "frontends/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace win32gui {
namespace {

using framework::ControlKind;

// Writes the template's little-endian WORDs and DWORDs.
class TemplateWriter {
 public:
  void Word(std::uint16_t value) { words_.push_back(value); }
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xffffu));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  void Short(int value) {
    Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(Clamp(value))));
  }
  // A null-terminated UTF-16 text.
  void Text(std::wstring_view text) {
    for (wchar_t unit : text) {
      Word(static_cast<std::uint16_t>(unit));
    }
    Word(0);
  }
  void Text(const char16_t* text) {
    for (; *text != 0; ++text) {
      Word(static_cast<std::uint16_t>(*text));
    }
    Word(0);
  }
  // Items start on a DWORD boundary.
  void AlignDword() {
    if (words_.size() % 2 != 0) {
      Word(0);
    }
  }
  std::vector<std::uint16_t> Take() { return std::move(words_); }

 private:
  // Dialog units of a template are 16-bit; a model moved further out is kept at the edge.
  static int Clamp(int value) {
    constexpr int kLow = std::numeric_limits<std::int16_t>::min();
    constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
    return value < kLow ? kLow : (value > kHigh ? kHigh : value);
  }
  std::vector<std::uint16_t> words_;
};

std::uint32_t CommonStyle(const framework::Control& control) {
  std::uint32_t style = WS_CHILD;
  if (control.IsVisible()) {
    style |= WS_VISIBLE;
  }
  if (!control.IsEnabled()) {
    style |= WS_DISABLED;
  }
  if (control.HasStyle(framework::kStyleTabStop)) {
    style |= WS_TABSTOP;
  }
  if (control.HasStyle(framework::kStyleGroup)) {
    style |= WS_GROUP;
  }
  return style;
}

bool Has(const framework::Control& control, std::uint32_t flag) {
  return control.HasStyle(flag);
}

}  // namespace

ControlClass ClassOf(const framework::Control& control) {
  ControlClass made;
  made.style = CommonStyle(control);
  // Check boxes and radio buttons are the manual kinds: the model decides what a click does and
  // the binding shows its state, so the control never changes its own check. Buttons tell
  // when they get the focus (BS_NOTIFY), which the model hears before the click.
  switch (control.Kind()) {
    case ControlKind::kLabel:
      made.atom = kStaticAtom;
      made.style |= SS_LEFT | SS_NOPREFIX;
      if (Has(control, framework::kStyleBorder)) {
        made.style |= SS_SUNKEN;
      }
      break;
    case ControlKind::kButton:
      made.atom = kButtonAtom;
      made.style |= Has(control, framework::kStyleDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      made.style |= BS_NOTIFY;
      break;
    case ControlKind::kCheckBox:
      made.atom = kButtonAtom;
      made.style |= BS_CHECKBOX | BS_NOTIFY;
      if (Has(control, framework::kStylePushLike)) {
        made.style |= BS_PUSHLIKE;
      }
      break;
    case ControlKind::kRadioButton:
      made.atom = kButtonAtom;
      made.style |= BS_RADIOBUTTON | BS_NOTIFY;
      break;
    case ControlKind::kEdit:
      made.atom = kEditAtom;
      made.style |= WS_BORDER | ES_AUTOHSCROLL;
      made.ex_style |= WS_EX_CLIENTEDGE;
      if (Has(control, framework::kStyleReadOnly)) {
        made.style |= ES_READONLY;
      }
      if (Has(control, framework::kStyleNumber)) {
        made.style |= ES_NUMBER;
      }
      if (Has(control, framework::kStyleMultiline)) {
        made.style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
      }
      break;
    case ControlKind::kComboBox:
      // Sorting stays the model's: the list shows the model's items in the model's order.
      made.atom = kComboBoxAtom;
      made.style |= WS_VSCROLL | CBS_AUTOHSCROLL |
                    (Has(control, framework::kStyleDropDownList) ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
      break;
    case ControlKind::kListView:
      // A virtual list: the rows stay in the model, which may hold tens of thousands.
      made.name = kListViewClass;
      made.style |= WS_BORDER | LVS_OWNERDATA | LVS_SHOWSELALWAYS |
                    (Has(control, framework::kStyleReport) ? LVS_REPORT : LVS_LIST);
      if (Has(control, framework::kStyleSingleSelection)) {
        made.style |= LVS_SINGLESEL;
      }
      made.ex_style |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::kUpDown:
      // The position is the model's: the control is not tied to its buddy on its own.
      made.name = kUpDownClass;
      made.style |= UDS_ARROWKEYS;
      break;
    case ControlKind::kGroupBox:
      made.atom = kButtonAtom;
      made.style |= BS_GROUPBOX;
      made.style &= ~static_cast<std::uint32_t>(WS_TABSTOP);
      break;
    case ControlKind::kPicture:
      made.atom = kStaticAtom;
      // Drawn by the binding: an image of the resources, or a swatch of the model's colour.
      made.style |= SS_OWNERDRAW;
      // An owner-drawn static draws no frame of its own: the frame is the window's edge.
      if (Has(control, framework::kStyleBorder)) {
        made.ex_style |= WS_EX_STATICEDGE;
      }
      break;
  }
  return made;
}

std::uint32_t DialogStyle() {
  return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_3DLOOK;
}

std::vector<std::uint16_t> BuildDialogTemplate(const framework::Dialog& model,
                                               const std::string& font_name, int font_size,
                                               std::uint32_t style, std::uint32_t ex_style) {
  TemplateWriter out;
  out.Word(1);       // dlgVer
  out.Word(0xffff);  // signature: the extended form
  out.Dword(0);      // helpID
  out.Dword(ex_style);
  out.Dword(style | DS_SETFONT);
  const auto& controls = model.Controls();
  out.Word(static_cast<std::uint16_t>(controls.size()));
  out.Short(model.X());
  out.Short(model.Y());
  out.Short(model.Width());
  out.Short(model.Height());
  out.Word(0);  // no menu
  out.Word(0);  // the dialog class
  out.Text(platform::WideText(model.Title()));
  out.Word(static_cast<std::uint16_t>(font_size > 0 ? font_size : 8));
  out.Word(FW_NORMAL);
  out.Word(DEFAULT_CHARSET << 8);  // italic 0, then the character set
  out.Text(platform::WideText(font_name.empty() ? std::string("MS Shell Dlg") : font_name));

  for (const auto& control : controls) {
    const ControlClass made = ClassOf(*control);
    out.AlignDword();
    out.Dword(0);  // helpID
    out.Dword(made.ex_style);
    out.Dword(made.style);
    out.Short(control->X());
    out.Short(control->Y());
    out.Short(control->Width());
    out.Short(control->Kind() == ControlKind::kComboBox ? control->Height() + kComboListHeight
                                                        : control->Height());
    out.Dword(static_cast<std::uint32_t>(control->Id()));
    if (made.atom != 0) {
      out.Word(0xffff);
      out.Word(made.atom);
    } else {
      out.Text(made.name);
    }
    // Combo boxes, list views and up-downs get their contents from the model after creation.
    const bool has_title =
        control->Kind() != ControlKind::kComboBox && control->Kind() != ControlKind::kListView &&
        control->Kind() != ControlKind::kUpDown && control->Kind() != ControlKind::kPicture;
    out.Text(has_title ? platform::WideText(control->Text()) : std::wstring());
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace win32gui
