#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framework {

// The kinds of control a dialog template can hold.
enum class ControlKind {
  kLabel,
  kButton,
  kCheckBox,
  kRadioButton,
  kEdit,
  kComboBox,
  kListView,
  kUpDown,
  kGroupBox,
  kPicture,
};

// Style flags of a control, combined with |.
enum ControlStyle : std::uint32_t {
  kStyleNone = 0,
  kStyleTabStop = 1u << 0,        // Tab stops here
  kStyleGroup = 1u << 1,          // starts a group (radio buttons)
  kStyleDisabled = 1u << 2,       // created disabled
  kStyleHidden = 1u << 3,         // created invisible
  kStylePushLike = 1u << 4,       // check box drawn as a push button
  kStyleIndented = 1u << 5,       // check box indented under the one above
  kStyleDefaultButton = 1u << 6,  // button pressed by Enter
  kStyleSorted = 1u << 7,         // combo box or list keeps its items sorted
  kStyleDropDownList = 1u << 8,   // combo box without an edit field
  kStyleReadOnly = 1u << 9,       // edit field that cannot be typed in
  kStyleNumber = 1u << 10,        // edit field that takes digits only
  kStyleMultiline = 1u << 11,     // edit field or label over several lines
  kStyleReport = 1u << 12,        // list view in report style
  kStyleCheckBoxes = 1u << 13,    // list view with a check box per row
  kStyleSingleSelection = 1u << 14,
  kStyleFullRowSelect = 1u << 15,
  kStyleBorder = 1u << 16,  // picture or label with a sunken frame
};

// One control of a dialog template. Positions are in dialog units.
struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::kLabel;
  std::string text;        // the text as given, used when text_string_id is 0
  int text_string_id = 0;  // a string-table id to load the text from instead
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint32_t style = kStyleNone;
};

// A dialog as a resource module holds it; controls are in tab order.
struct DialogTemplate {
  int id = 0;
  std::string caption;
  int caption_string_id = 0;
  int width = 0;
  int height = 0;
  std::string font_name = "MS Sans Serif";
  int font_size = 8;
  std::vector<ControlTemplate> controls;
};

}  // namespace framework
