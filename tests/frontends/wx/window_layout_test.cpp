// Each main window opens from its template: every control of the model has its native control
// at the template's place, with the model's text, in both languages; a screenshot of each is
// kept.

#include <gtest/gtest.h>

#include <string>

#include "frontends/wx/screenshot.h"
#include "tests/frontends/wx/gui_program_rig.h"
#include "tests/frontends/wx/gui_skip.h"
#include "tests/frontends/wx/wx_driving.h"

namespace gui_test {
namespace {

// One program in one language. The name serves twice: as the screenshot's file name and, with its
// hyphens replaced, as the name of the test instance.
struct LayoutCase {
  Program program;
  Language language;
  const char* name;
  // A control and the text it shows in that language.
  int control;
  const char* text;
};

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowLayoutTest, ControlsAtTheirPlacesWithTheirTexts) {
  GUI_TEST_NEEDS_DISPLAY();
  const LayoutCase& param = GetParam();
  GuiProgramRig rig(param.program, param.language, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  framework::Dialog& model = rig.MainModel();
  wxgui::DialogBinding& binding = rig.MainBinding();
  // Template places are in dialog units, so the same units that the front end chose for this model
  // turn them into pixels below.
  const wxgui::DialogUnits units = rig.FrontEnd().Windows().LookOf(model).units;

  EXPECT_EQ(std::string(binding.Window().GetTitle().utf8_str()), model.Title());
  // The template's size covers the inside of the window. The frame and title bar come on top of
  // it, so the client size is compared.
  EXPECT_EQ(binding.Panel().GetClientSize(),
            wxSize(units.X(model.Width()), units.Y(model.Height())));
  for (const auto& control : model.Controls()) {
    // The native control is looked up by its id, so controls with an id of 0 or below are passed
    // over.
    if (control->Id() <= 0) {
      continue;
    }
    SCOPED_TRACE("control " + std::to_string(control->Id()));
    wxWindow& native = rig.Native(control->Id());
    const wxRect want = units.Rect(control->X(), control->Y(), control->Width(), control->Height());
    EXPECT_EQ(native.GetPosition(), want.GetPosition());
    // A combo box is held to its width only, because a dialog template's height for it takes in
    // the dropped-down list.
    if (control->Kind() != framework::ControlKind::kComboBox) {
      EXPECT_EQ(native.GetSize(), want.GetSize());
    } else {
      EXPECT_EQ(native.GetSize().GetWidth(), want.GetWidth());
    }
    EXPECT_EQ(native.IsEnabled(), control->IsEnabled());
    EXPECT_EQ(native.IsShown(), control->IsVisible());
    switch (control->Kind()) {
      case framework::ControlKind::kLabel:
      case framework::ControlKind::kButton:
      case framework::ControlKind::kCheckBox:
      case framework::ControlKind::kRadioButton:
      case framework::ControlKind::kGroupBox:
      case framework::ControlKind::kEdit:
      case framework::ControlKind::kComboBox:
        EXPECT_EQ(NativeText(native), control->Text());
        break;
      default:
        break;
    }
  }
  // The loop only compares the window with the model, so both could be in the wrong language and
  // still agree. This fixed text shows that the language took effect.
  EXPECT_EQ(NativeText(rig.Native(param.control)), param.text);

  const std::string shot = ScreenshotFolder() + "/" + param.name + ".png";
  EXPECT_TRUE(wxgui::SaveScreenshot(binding.Window(), shot)) << shot;
  EXPECT_EQ(rig.CloseByButton(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindows, WindowLayoutTest,
    ::testing::Values(
        LayoutCase{Program::kTessaro, Language::kEnglish, "tessaro-en", 1050, "Run now"},
        LayoutCase{Program::kTessaro, Language::kJapanese, "tessaro-ja", 1000, "対象フォルダ"},
        LayoutCase{Program::kFormiva, Language::kEnglish, "formiva-en", 8003, "Run now"},
        LayoutCase{Program::kFormiva, Language::kJapanese, "formiva-ja", 8003, "今すぐ実行"}),
    [](const ::testing::TestParamInfo<LayoutCase>& test) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "tessaro-en"
      // becomes "tessaro_en" here, while its screenshot stays "tessaro-en.png".
      std::string name = test.param.name;
      for (char& c : name) {
        if (c == '-') {
          c = '_';
        }
      }
      return name;
    });

}  // namespace
}  // namespace gui_test
