// The small pieces of the GUI front end: message box styles and answers, colours, dialog
// units, the splash and its version text.

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "framework/message_boxes.h"
#include "frontends/wx/dialog_units.h"
#include "frontends/wx/picture_window.h"
#include "frontends/wx/program_guis.h"
#include "frontends/wx/screenshot.h"
#include "frontends/wx/splash_window.h"
#include "frontends/wx/wx_message_boxes.h"
#include "platform/ambrel.h"
#include "platform/file_registry.h"
#include "resources/program_modules.h"
#include "tests/frontends/wx/gui_program_rig.h"
#include "tests/frontends/wx/gui_skip.h"
#include "tests/frontends/wx/wx_driving.h"
#include "tests/support/temp_folder.h"

namespace gui_test {
namespace {

// The flags go in and the whole wx style word is expected back; the comparison is for equality, so
// a stray extra bit fails as well as a missing one.
struct BoxCase {
  std::uint32_t flags;
  long style;
};

class MessageBoxStyleTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxStyleTest, ButtonsAndIconFollowTheFlags) {
  EXPECT_EQ(wxgui::MessageBoxStyle(GetParam().flags), GetParam().style);
}

// The last row carries no icon flag and still expects wxICON_NONE, so the absence of an icon has
// to be stated in the style.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxStyleTest,
    ::testing::Values(
        BoxCase{framework::kMbOk | framework::kMbIconError, wxOK | wxICON_ERROR},
        BoxCase{framework::kMbOkCancel | framework::kMbIconWarning,
                wxOK | wxCANCEL | wxICON_WARNING},
        BoxCase{framework::kMbYesNo | framework::kMbIconQuestion, wxYES_NO | wxICON_QUESTION},
        BoxCase{framework::kMbOk | framework::kMbIconInformation, wxOK | wxICON_INFORMATION},
        BoxCase{framework::kMbOk, wxOK | wxICON_NONE}));

// The flags matter as much as the button: wxID_CANCEL alone gives Cancel, No or OK below,
// depending on which buttons the box offered.
TEST(MessageBoxAnswerTest, PressedButtonsBecomeTheFrameworksAnswers) {
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_OK, framework::kMbOk), framework::kAnswerOk);
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_YES, framework::kMbYesNo), framework::kAnswerYes);
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_NO, framework::kMbYesNo), framework::kAnswerNo);
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_CANCEL, framework::kMbOkCancel), framework::kAnswerCancel);
  // Closed without a button: No for a question, OK for a notice.
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_CANCEL, framework::kMbYesNo), framework::kAnswerNo);
  EXPECT_EQ(wxgui::MessageBoxAnswer(wxID_CANCEL, framework::kMbOk), framework::kAnswerOk);
}

TEST(ColourTest, PlatformColoursKeepRedInTheLowByte) {
  // 0x123456 has three different bytes, so a swap made in only one direction shows in the round
  // trip.
  for (std::uint32_t colour : {0x0000ffu, 0x00ff00u, 0xff0000u, 0x123456u}) {
    EXPECT_EQ(wxgui::FromColour(wxgui::ToColour(colour)), colour);
  }
  // The round trip would also pass if both conversions swapped red and blue; this fixes the order,
  // with 255 (0x0000ff) as pure red.
  EXPECT_EQ(wxgui::ToColour(255), wxColour(255, 0, 0));
}

TEST(DialogUnitsTest, UnitsRoundToTheNearestPixel) {
  // With a base of 6 by 13, x units are quarters of 6 and y units eighths of 13: 447 * 6 / 4 =
  // 670.5 and 14 * 13 / 8 = 22.75.
  const wxgui::DialogUnits units{6, 13};
  EXPECT_EQ(units.X(4), 6);
  EXPECT_EQ(units.X(447), 671);  // 670.5 rounds up
  EXPECT_EQ(units.Y(8), 13);
  EXPECT_EQ(units.Y(14), 23);  // 22.75
  // Position and size are rounded separately: 10.5, 16.25, 76.5 and 13 become 11, 16, 77 and 13.
  // Rounding the right edge instead (58 units, 87 pixels) would give a width of 76.
  EXPECT_EQ(units.Rect(7, 10, 51, 8), wxRect(11, 16, 77, 13));
}

TEST(SplashTest, VersionTextComesFromTheProductKey) {
  test_support::TempFolder temp;
  platform::ProductConfig config;
  config.file_path = temp.PathOf("product.ini");
  config.product_key = "SOFTWARE\\Korvane\\KorvaneSheetMetal";
  config.product_key_values = {{"Version", "2026.1"}};
  platform::FileRegistry registry(config);
  EXPECT_EQ(wxgui::SplashVersionText(registry, platform::Ambrel(config)), "Ver.2026.1");
  // Without a Version value the prefix stands alone; a second registry is built from the changed
  // configuration for this.
  config.product_key_values.clear();
  platform::FileRegistry without(config);
  EXPECT_EQ(wxgui::SplashVersionText(without, platform::Ambrel(config)), "Ver.");
}

// `name` is both the test's suffix and the screenshot's file name, so it must be unique and hold
// only letters, digits and underscores.
struct SplashCase {
  const char* name;
  std::shared_ptr<const framework::TextResourceModule> module;
  int dialog;
  int label;
  const char* title;
  const char* icon;
};

class SplashWindowTest : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashWindowTest, SizedByItsTemplateWithTheVersionText) {
  // Has to come before any window is made: the skip returns from the test body.
  GUI_TEST_NEEDS_DISPLAY();
  const SplashCase& param = GetParam();
  const framework::DialogTemplate* definition = param.module->FindDialog(param.dialog);
  ASSERT_NE(definition, nullptr);
  auto* splash =
      new wxgui::SplashWindow(*definition, param.label, param.title, "Ver.2026.1", param.icon);
  splash->Show();
  // The expected size is worked out from the template's own font, because the pixels per dialog
  // unit depend on how that font measures on the display.
  const wxgui::DialogUnits units =
      wxgui::MeasureDialogUnits(wxgui::DialogFont(definition->font_name, definition->font_size));
  EXPECT_EQ(splash->GetClientSize(),
            wxSize(units.X(definition->width), units.Y(definition->height)));
  EXPECT_EQ(splash->VersionText(), "Ver.2026.1");
  EXPECT_TRUE(wxgui::SaveScreenshot(*splash, ScreenshotFolder() + "/" + param.name + ".png"));
  // The window was made with new and is given up through Destroy(), not delete; Yield() then lets
  // pending events run before the next case.
  splash->Destroy();
  Yield();
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, SplashWindowTest,
    ::testing::Values(SplashCase{"tessaro_splash", resources::TessaroModule(resources::kEnglish),
                                 134, 1000, "Tessaro", "tessaro_icon"},
                      SplashCase{"formiva_splash", resources::FormivaModule(resources::kEnglish),
                                 8035, 8042, "Formiva", "formiva_icon"}),
    [](const ::testing::TestParamInfo<SplashCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace gui_test
