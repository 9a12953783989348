// Driving both programs through their native windows on virtual time: what a user does reaches
// the models, and what the models do shows in the windows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/list_view.h"
#include "frontends/wx/screenshot.h"
#include "tests/frontends/wx/gui_program_rig.h"
#include "tests/frontends/wx/gui_skip.h"
#include "tests/frontends/wx/wx_driving.h"

namespace gui_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Tessaro's controls.
constexpr int kTargetFolder = 1054;
constexpr int kTargetList = 1058;
constexpr int kTime = 1052;
constexpr int kStartTimer = 1057;
constexpr int kAddIns = 1067;
constexpr int kTessaroRunNow = 1050;
constexpr int kParameters = 1048;
constexpr int kIgesFiles = 1005;
// Formiva's.
constexpr int kFormivaRunNow = 8003;
constexpr int kFormivaAbout = 16;
// The add-in macro dialog's.
constexpr int kMacroList = 1070;
constexpr int kMacroDown = 1069;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) {
    return line.find(part) != std::string::npos;
  });
}

// The row of a list model whose first column reads text; -1 when none.
int RowOf(const framework::ListView& list, const std::string& text) {
  for (int row = 0; row < list.ItemCount(); ++row) {
    if (list.ItemText(row, 0) == text) {
      return row;
    }
  }
  return -1;
}

struct RunNowCase {
  Program program;
  int run_now;
  const char* first;
  const char* second;
  // Tessaro reports each file as it goes; Formiva hands its workbooks over in one call.
  bool title_shows_progress;
};

class RunNowTest : public ::testing::TestWithParam<RunNowCase> {};

// A real click on "Run now" hands the sample files to the CAD.
TEST_P(RunNowTest, MouseClickOnRunNowHandsTheSampleFilesOver) {
  GUI_TEST_NEEDS_DISPLAY();
  const RunNowCase& param = GetParam();
  GuiProgramRig rig(param.program, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  ASSERT_THAT(rig.HandedOver(), IsEmpty());
  ASSERT_TRUE(MouseClick(rig.Native(param.run_now)));
  PumpUntil([&rig] { return rig.HandedOver().size() >= 2; }, std::chrono::seconds(10));
  const std::vector<std::string> handed = rig.HandedOver();
  EXPECT_TRUE(AnyContains(handed, param.first)) << ::testing::PrintToString(handed);
  EXPECT_TRUE(AnyContains(handed, param.second)) << ::testing::PrintToString(handed);
  // The title showed where the run was, and shows the model's title alone after it.
  if (param.title_shows_progress) {
    EXPECT_THAT(rig.TitlesSeen(), Contains(HasSubstr(" - 1/")));
  }
  EXPECT_EQ(rig.MainBinding().Window().GetTitle().ToStdString(wxConvUTF8), rig.MainModel().Title());
  // The window is back after the run.
  EXPECT_TRUE(rig.MainBinding().Window().IsShown());
  EXPECT_EQ(rig.CloseByButton(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunNowTest,
                         ::testing::Values(RunNowCase{Program::kTessaro, kTessaroRunNow,
                                                      "bracket.igs", "cover.stp", true},
                                           RunNowCase{Program::kFormiva, kFormivaRunNow,
                                                      "shelf.xlsx", "tray.xlsx", false}));

TEST(TessaroDrivingTest, HeaderClickResortsTheTargetList) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  auto& list = dynamic_cast<wxListCtrl&>(rig.Native(kTargetList));
  const framework::ListView& model = rig.MainModel().ListAt(kTargetList);
  ASSERT_EQ(model.ItemCount(), 2);
  ASSERT_EQ(list.GetItemCount(), 2);
  const std::string first = model.ItemText(0, 0);

  ClickHeader(list, 0);
  ClickHeader(list, 0);
  const std::string now_first = model.ItemText(0, 0);
  const std::string other = first == "bracket.igs" ? "cover.stp" : "bracket.igs";
  // One of the two clicks turned the order round; the native rows follow the model.
  EXPECT_TRUE(now_first == first || now_first == other);
  ClickHeader(list, 0);
  EXPECT_NE(model.ItemText(0, 0), now_first);
  EXPECT_EQ(std::string(list.GetItemText(0, 0).utf8_str()), model.ItemText(0, 0));
  EXPECT_EQ(std::string(list.GetItemText(1, 0).utf8_str()), model.ItemText(1, 0));
  EXPECT_EQ(rig.CloseByButton(), 0);
}

TEST(TessaroDrivingTest, RowCheckToggledInTheListIsKeptByTheBackgroundRefresh) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  auto& list = dynamic_cast<wxListCtrl&>(rig.Native(kTargetList));
  const framework::ListView& model = rig.MainModel().ListAt(kTargetList);
  // The started timer refreshes the list every 15 seconds. (Leaving the folder box for the
  // button refreshes it at once, recomputing every row, as the rules say.)
  Click(rig.Native(kStartTimer));
  ASSERT_TRUE(rig.MainModel().IsChecked(kStartTimer));
  const int row = RowOf(model, "bracket.igs");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(model.IsChecked(row));

  ToggleRowCheck(list, row);
  EXPECT_FALSE(model.IsChecked(row));
  EXPECT_FALSE(list.IsItemChecked(row));

  // A new file comes; the refresh lists it without touching the user's choice.
  std::ofstream(rig.JobFile("added.igs")) << "IGES";
  rig.LetUntil([&model] { return RowOf(model, "added.igs") >= 0; }, std::chrono::seconds(1),
               std::chrono::seconds(10));
  ASSERT_GE(RowOf(model, "added.igs"), 0);
  EXPECT_EQ(list.GetItemCount(), model.ItemCount());
  const int kept = RowOf(model, "bracket.igs");
  ASSERT_GE(kept, 0);
  EXPECT_FALSE(model.IsChecked(kept));
  EXPECT_FALSE(list.IsItemChecked(kept));
  EXPECT_TRUE(model.IsChecked(RowOf(model, "added.igs")));
  Click(rig.Native(kStartTimer));
  EXPECT_EQ(rig.CloseByButton(), 0);
}

TEST(TessaroDrivingTest, FileDroppedOnTheWindowIsRun) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  auto* drop = dynamic_cast<wxFileDropTarget*>(rig.MainBinding().Panel().GetDropTarget());
  ASSERT_NE(drop, nullptr);
  wxArrayString names;
  names.Add(wxString::FromUTF8(rig.JobFile("cover.stp")));
  EXPECT_TRUE(drop->OnDropFiles(10, 10, names));
  Yield();
  const std::vector<std::string> handed = rig.HandedOver();
  EXPECT_TRUE(AnyContains(handed, "cover.stp")) << ::testing::PrintToString(handed);
  EXPECT_FALSE(AnyContains(handed, "bracket.igs"));
  EXPECT_EQ(rig.CloseByButton(), 0);
}

// The add-in's parameter dialog opens over Tessaro's window: the add-in is handed the window
// system's handle of the window on the screen, not none.
TEST(TessaroDrivingTest, ParametersHandTheAddInTheWindowOnTheScreenAsOwner) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  Click(rig.Native(kParameters));
  rig.Turn();
  std::vector<std::string> owners;
  for (const std::string& line : rig.Cad().Lines("UnfoldBatchService")) {
    if (line.starts_with("UnfoldBatchService.SetOwnerWindow(")) {
      owners.push_back(line);
    }
  }
  // The X server's own list of windows by that title, asked outside the toolkit.
  std::string listed;
  if (FILE* search = popen("xdotool search --name '^Tessaro$' 2>/dev/null", "r")) {
    char line[64];
    while (fgets(line, sizeof line, search) != nullptr) {
      listed += line;
    }
    pclose(search);
  }
  const std::string expected =
      "UnfoldBatchService.SetOwnerWindow(" +
      std::to_string(static_cast<std::uint64_t>(rig.MainModel().NativeWindow())) + ")";
  EXPECT_NE(rig.MainModel().NativeWindow(), platform::kNoWindow);
  EXPECT_THAT(listed, ::testing::HasSubstr(std::to_string(
                          static_cast<std::uint64_t>(rig.MainModel().NativeWindow()))));
  EXPECT_EQ(owners, std::vector<std::string>{expected});
  EXPECT_EQ(rig.CloseByButton(), 0);
}

TEST(TessaroDrivingTest, StartTimerRunsAfterTheTypedMinutes) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  Focus(rig.Native(kTime));
  Type(rig.Native(kTime), "1");
  PressKey(rig.Native(kTime), WXK_TAB);
  EXPECT_NE(rig.MainModel().FocusedId(), kTime);
  EXPECT_NE(wxWindow::FindFocus(), &rig.Native(kTime));

  Click(rig.Native(kStartTimer));
  EXPECT_TRUE(rig.MainModel().IsChecked(kStartTimer));
  rig.Let(std::chrono::seconds(50));
  EXPECT_THAT(rig.HandedOver(), IsEmpty());
  rig.Let(std::chrono::seconds(15));
  EXPECT_TRUE(AnyContains(rig.HandedOver(), "bracket.igs"));

  // Released, it runs no more.
  Click(rig.Native(kStartTimer));
  EXPECT_FALSE(rig.MainModel().IsChecked(kStartTimer));
  const std::size_t handed = rig.HandedOver().size();
  rig.Let(std::chrono::minutes(3));
  EXPECT_EQ(rig.HandedOver().size(), handed);
  EXPECT_EQ(rig.CloseByButton(), 0);
}

TEST(TessaroDrivingTest, FileTypeCheckBoxRefillsTheList) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  auto& list = dynamic_cast<wxListCtrl&>(rig.Native(kTargetList));
  ASSERT_EQ(list.GetItemCount(), 2);
  Click(rig.Native(kIgesFiles));
  EXPECT_FALSE(rig.MainModel().IsChecked(kIgesFiles));
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(std::string(list.GetItemText(0, 0).utf8_str()), "cover.stp");
  EXPECT_EQ(rig.CloseByButton(), 0);
}

// The macro dialog runs modally over the main window; its Down and OK reach the macro choices,
// which the close writes into Tessaro.ini.
TEST(TessaroDrivingTest, MacroDialogDownAndOkChangeTheProgramSettings) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool ran = false;
  wxTheApp->CallAfter([&] {
    wxgui::DialogBinding* dialog = rig.FrontEnd().Windows().TopModal();
    if (dialog == nullptr) {
      return;
    }
    ran = true;
    framework::Dialog& model = *dialog->Model();
    const framework::ListView& macros = model.ListAt(kMacroList);
    for (int row = 0; row < macros.ItemCount(); ++row) {
      before.push_back(macros.ItemText(row, 0));
    }
    wxgui::SaveScreenshot(dialog->Window(), ScreenshotFolder() + "/tessaro-macros-en.png");
    auto& list = dynamic_cast<wxListCtrl&>(*dialog->NativeControl(kMacroList));
    list.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    PumpUntil([&macros] { return macros.IsSelected(0); }, std::chrono::seconds(2));
    Click(*dialog->NativeControl(kMacroDown));
    for (int row = 0; row < macros.ItemCount(); ++row) {
      after.push_back(macros.ItemText(row, 0));
    }
    Click(*dialog->NativeControl(framework::kIdOk));
  });
  Click(rig.Native(kAddIns));
  ASSERT_TRUE(ran);
  EXPECT_EQ(rig.FrontEnd().Windows().TopModal(), nullptr);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(rig.CloseByButton(), 0);
  const std::string ini = ReadText(rig.ProgramIni());
  const std::size_t second = ini.find(before[1]);
  const std::size_t first = ini.find(before[0]);
  ASSERT_NE(second, std::string::npos) << ini;
  ASSERT_NE(first, std::string::npos) << ini;
  EXPECT_LT(second, first) << ini;
}

// A folder that does not exist, typed and entered: the refresh's message box comes up over the
// window, and once it is answered the model goes on (the folder leaves the history again).
TEST(TessaroDrivingTest, MessageBoxAnswerLetsTheModelGoOn) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  const std::string missing = rig.Job() + "/missing";
  bool answered = false;
  // Once the box is up (inside its own loop): Enter on its OK button.
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&rig, &answered, &answer](wxTimerEvent&) {
    if (rig.FrontEnd().OpenMessageBoxes() > 0 && !answered) {
      answer.Stop();
      wxUIActionSimulator simulator;
      answered = simulator.Char(WXK_RETURN);
    }
  });
  answer.Start(50);
  Focus(rig.Native(kTargetFolder));
  Type(rig.Native(kTargetFolder), missing);
  PressKey(rig.Native(kTargetFolder), WXK_RETURN);
  answer.Stop();
  EXPECT_TRUE(answered);
  EXPECT_EQ(rig.FrontEnd().OpenMessageBoxes(), 0);
  const framework::ComboBox& history = rig.MainModel().ComboAt(kTargetFolder);
  EXPECT_EQ(history.FindStringExact(-1, missing), -1);
  EXPECT_EQ(rig.CloseByButton(), 0);
}

TEST(FormivaDrivingTest, AboutBoxFromTheSystemMenuOpensFromItsTemplate) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kFormiva, Language::kEnglish, Time::kVirtual);
  ASSERT_TRUE(rig.StartUp());
  std::string title;
  wxTheApp->CallAfter([&] {
    wxgui::DialogBinding* about = rig.FrontEnd().Windows().TopModal();
    if (about == nullptr) {
      return;
    }
    title = std::string(about->Window().GetTitle().utf8_str());
    wxgui::SaveScreenshot(about->Window(), ScreenshotFolder() + "/formiva-about-en.png");
    Click(*about->NativeControl(framework::kIdOk));
  });
  // The system menu's entry, as the binding's menu hands it to the model.
  rig.MainModel().SystemCommand(kFormivaAbout);
  rig.FrontEnd().Windows().SyncAll();
  EXPECT_EQ(title, "About Formiva");
  EXPECT_EQ(rig.FrontEnd().Windows().TopModal(), nullptr);
  EXPECT_EQ(rig.CloseByButton(), 0);
}

}  // namespace
}  // namespace gui_test
