#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using DialogCloseTest = RunControlFixture;

TEST_F(DialogCloseTest, CloseSavesBothFilesTheHistoryAndEndsTheProgram) {
  for (const bool system_menu : {false, true}) {
    SCOPED_TRACE(system_menu);
    program_.end_program_calls = 0;
    Open();
    const std::string other = temp_.MakeFolder("other");
    dlg_->AddToFolderHistory(other);
    const std::string folder = TargetWith({}, system_menu ? "menu" : "button");
    dlg_->SetChecked(ids::kParasolid, true);
    help_.uninitialized_cookies.clear();

    if (system_menu) {
      ASSERT_TRUE(dlg_->SystemCommand(framework::kSysCommandClose));
    } else {
      ASSERT_TRUE(dlg_->Click(ids::kClose));
    }

    EXPECT_EQ(profile_.GetInt(folder + "/Parameter.ini", "Setting", "Parasolid", -2), 1);
    EXPECT_TRUE(file_system_.Exists(temp_.PathOf("settings/Tessaro.ini")));
    EXPECT_EQ(cad_.Memory().unfold.target_folder, folder);
    EXPECT_EQ(cad_.Memory().unfold.folder_history[1], other);
    EXPECT_EQ(help_.uninitialized_cookies, std::vector<std::uint32_t>{77});
    EXPECT_EQ(program_.end_program_calls, 1);
    EXPECT_FALSE(dlg_->Engine().ReportFlag());
  }
}

// A store edited by hand (twelve entries, duplicates by case) comes back as ten distinct
// folders, and a close stores no more than the next start reads.
TEST_F(DialogCloseTest, AHistoryOfAnyShapeIsKeptToTenDistinctFolders) {
  auto& stored = cad_.Memory().unfold.folder_history;
  for (int index = 1; index <= 12; ++index) {
    stored[index] = "/f" + std::to_string(index);
  }
  stored[3] = "/F1";
  Open();
  const std::vector<std::string> opened = dlg_->FolderHistory();
  ASSERT_LE(opened.size(), 10u);
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "/F1"), 0);

  const std::string folder = TargetWith({});
  stored.clear();
  ASSERT_TRUE(dlg_->Click(ids::kClose));

  EXPECT_EQ(dlg_->FolderHistory().size(), 10u);
  EXPECT_EQ(dlg_->FolderHistory().front(), folder);
  EXPECT_LE(stored.rbegin()->first, 10);
  for (int index = 1; index <= 9; ++index) {
    EXPECT_EQ(stored[index], dlg_->FolderHistory()[static_cast<std::size_t>(index)]);
  }
}

TEST_F(DialogCloseTest, CloseStopsARunningRepeatTimer) {
  Open();
  TargetWith({});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  ASSERT_TRUE(dlg_->Click(ids::kClose));

  EXPECT_FALSE(dlg_->IsTimerArmed(0));
}

TEST_F(DialogCloseTest, EnterAndEscapeDoNotCloseTheWindow) {
  Open();
  ASSERT_TRUE(dlg_->PressKey(ids::kIges, framework::Key::kEnter));
  ASSERT_TRUE(dlg_->PressKey(ids::kIges, framework::Key::kEscape));

  EXPECT_FALSE(dlg_->IsEnded());
  EXPECT_EQ(program_.end_program_calls, 0);
}

}  // namespace
