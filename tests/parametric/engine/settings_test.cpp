// "ParametricParameter.ini" between the file and the window's controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "platform/utf16.h"
#include "tests/parametric/engine/engine_fixture.h"

namespace {

namespace ids = formiva_ids;

using SettingsTest = EngineFixture;

TEST_F(SettingsTest, ANewFileGetsEveryKeyInTableOrder) {
  const std::string folder = temp_.MakeFolder("job");
  window_.TakeValuesFromControls();
  ASSERT_TRUE(engine_.SaveParameters(folder));
  const std::string expected =
      ReadFileWithFolder(std::string(TF_TEST_DATA_DIR) + "/parametric/saved_defaults.ini", folder);
  EXPECT_EQ(ReadFileWithoutCarriageReturns(folder + "/ParametricParameter.ini"), expected);
}

TEST_F(SettingsTest, SavingWritesTheChecksAndTheTextsOfTheLastExchange) {
  const std::string folder = temp_.MakeFolder("job");
  window_.SetChecked(ids::kSubFolder, true);
  // The fake does not link the two radio buttons, so both have to be set to switch the mode.
  window_.SetChecked(ids::kFixedInterval, false);
  window_.SetChecked(ids::kTimeOfDayMode, true);
  window_.SetChecked(ids::kDeleteExcelFiles, true);
  window_.SetText(ids::kModelFolderName, "/models");
  window_.SelectListPosition(ids::kHour, 7);
  window_.TakeValuesFromControls();
  // Changed after the exchange: not what is written.
  window_.SetText(ids::kModelFolderName, "/elsewhere");
  ASSERT_TRUE(engine_.SaveParameters(folder));

  const std::string path = folder + "/ParametricParameter.ini";
  const auto value = [&](const char* key) {
    return profile_.GetString(path, "Setting", key, "<none>", 260);
  };
  EXPECT_EQ(value("SubFolder"), "1");
  EXPECT_EQ(value("TimerMode"), "1");
  // The list's text is written, not its position, so position 7 becomes "07".
  EXPECT_EQ(value("TimerHour"), "07");
  EXPECT_EQ(value("DeleteExcelFiles"), "1");
  EXPECT_EQ(value("ModelFolderName"), "/models");
}

TEST_F(SettingsTest, SavingWithoutAWindowWritesNothing) {
  CFormivaOpe engine(Ports(), nullptr);
  const std::string folder = temp_.MakeFolder("job");
  EXPECT_FALSE(engine.SaveParameters(folder));
  // The refusal comes before anything is written, so not even an empty file is left.
  EXPECT_FALSE(file_system_.Exists(folder + "/ParametricParameter.ini"));
}

// One key's stored value and what the window shows after loading it.
struct FlagCase {
  const char* line;  // the line in [Setting]; empty for no line at all
  // The box is set to this before loading, so a line that should change nothing is tried from both
  // states.
  bool before;
  bool after;
};

TEST_F(SettingsTest, OnlyZeroAndOneChangeACheckBox) {
  // The value is read as a leading number: "1abc" counts as 1, and "abc" as 0, which clears the
  // box. 2 and -1 leave it as it was, and so does an empty value or a missing line.
  const FlagCase cases[] = {
      {"SubFolder=1", false, true},   {"SubFolder=0", true, false}, {"SubFolder=2", false, false},
      {"SubFolder=2", true, true},    {"SubFolder=-1", true, true}, {"SubFolder=1abc", false, true},
      {"SubFolder=", true, true},     {"SubFolder=", false, false}, {"", true, true},
      {"SubFolder=abc", true, false},
  };
  for (const FlagCase& c : cases) {
    const std::string folder = WriteSettings("job", "[Setting]\n" + std::string(c.line) + "\n");
    window_.SetChecked(ids::kSubFolder, c.before);
    EXPECT_TRUE(engine_.LoadParameters(folder));
    EXPECT_EQ(window_.IsChecked(ids::kSubFolder), c.after) << c.line << " from " << c.before;
  }
}

TEST_F(SettingsTest, EveryFlagKeyReachesItsCheckBox) {
  const std::pair<const char*, int> keys[] = {
      {"SubFolder", ids::kSubFolder},
      {"ModelFolder", ids::kModelFolder},
      {"SaveFolder", ids::kSaveFolder},
      {"ExcuteBatchUnfold", ids::kCreateUnfoldDrawing},
      {"LargeAssemblyMode", ids::kLargeAssemblyMode},
      {"DeleteExcelFiles", ids::kDeleteExcelFiles},
      {"ErrExcelRemain", ids::kErrExcelRemain},
      {"ProcessBackground", ids::kProcessBackground},
      {"TargetListDefaultCheck", ids::kTargetListDefaultCheck},
  };
  std::string text = "[Setting]\n";
  // The fake starts with these boxes unchecked, so each one found checked below was set through
  // its own key.
  for (const auto& [key, id] : keys) {
    text += std::string(key) + "=1\n";
  }
  engine_.LoadParameters(WriteSettings("job", text));
  for (const auto& [key, id] : keys) {
    EXPECT_TRUE(window_.IsChecked(id)) << key;
  }
}

TEST_F(SettingsTest, TimerModeSetsTheRadioPairOnlyForZeroAndOne) {
  struct Case {
    const char* line;
    bool fixed_before, time_before, fixed_after, time_after;
  };
  // Every case starts with exactly one of the pair checked. 0 and 1 set both buttons, while 5 and
  // a missing line keep the pair as it was.
  const Case cases[] = {
      {"TimerMode=1", true, false, false, true},
      {"TimerMode=0", false, true, true, false},
      {"TimerMode=5", true, false, true, false},
      {"TimerMode=5", false, true, false, true},
      {"", false, true, false, true},
  };
  for (const Case& c : cases) {
    window_.SetChecked(ids::kFixedInterval, c.fixed_before);
    window_.SetChecked(ids::kTimeOfDayMode, c.time_before);
    engine_.LoadParameters(WriteSettings("job", "[Setting]\n" + std::string(c.line) + "\n"));
    EXPECT_EQ(window_.IsChecked(ids::kFixedInterval), c.fixed_after) << c.line;
    EXPECT_EQ(window_.IsChecked(ids::kTimeOfDayMode), c.time_after) << c.line;
  }
}

TEST_F(SettingsTest, TextsReplaceTheEditBoxUnlessMissing) {
  struct Case {
    const char* line;
    const char* after;
  };
  // An empty value is a real text and clears the box. The word "err" behaves like a missing key,
  // so the box keeps its 30 and that text cannot be loaded.
  const Case cases[] = {
      {"TimerInterval=45", "45"},
      {"TimerInterval=abc", "abc"},  // refused only when the timer
                                     // starts
      {"TimerInterval=err", "30"},
      {"TimerInterval=", ""},
      {"", "30"},
  };
  for (const Case& c : cases) {
    // Set again for each case, since the box would otherwise keep the text of the case before.
    window_.SetText(ids::kInterval, "30");
    engine_.LoadParameters(WriteSettings("job", "[Setting]\n" + std::string(c.line) + "\n"));
    EXPECT_EQ(window_.Text(ids::kInterval), c.after) << c.line;
  }
  engine_.LoadParameters(
      WriteSettings("job", "[Setting]\nModelFolderName=/m\nSaveFolderName=/s\n"));
  EXPECT_EQ(window_.Text(ids::kModelFolderName), "/m");
  EXPECT_EQ(window_.Text(ids::kSaveFolderName), "/s");
}

TEST_F(SettingsTest, HourAndMinuteSelectTheirListPosition) {
  struct Case {
    const char* line;
    const char* hour;
  };
  // Unlike the other settings, a missing, empty or unreadable hour does not keep the selection but
  // goes back to "00". 30 is passed on as a position, lies outside the 24 items and leaves nothing
  // selected.
  const Case cases[] = {
      {"TimerHour=7", "07"}, {"TimerHour=07", "07"}, {"TimerHour=23", "23"}, {"", "00"},
      {"TimerHour=", "00"},  {"TimerHour=30", ""},   {"TimerHour=x", "00"},
  };
  for (const Case& c : cases) {
    // Starting from 12 makes a reset to "00" visible.
    window_.SelectListPosition(ids::kHour, 12);
    engine_.LoadParameters(WriteSettings("job", "[Setting]\n" + std::string(c.line) + "\n"));
    EXPECT_EQ(window_.ListText(ids::kHour), c.hour) << c.line;
  }
  engine_.LoadParameters(WriteSettings("job", "[Setting]\nTimerMinute=59\n"));
  EXPECT_EQ(window_.ListText(ids::kMinute), "59");
}

TEST_F(SettingsTest, AnHourOutsideTheListIsSavedAsAnEmptyValue) {
  const std::string folder = WriteSettings("job", "[Setting]\nTimerHour=30\n");
  engine_.LoadParameters(folder);
  // With no hour selected the list's text is empty, and the exchange takes it over for the save.
  window_.TakeValuesFromControls();
  engine_.SaveParameters(folder);
  const std::string path = folder + "/ParametricParameter.ini";
  EXPECT_EQ(profile_.GetString(path, "Setting", "TimerHour", "<none>", 260), "");
  // ... which reads back like a missing key.
  window_.SelectListPosition(ids::kHour, 5);
  // The 5 selected before is lost, so an hour of 30 that was loaded, saved and loaded again ends
  // as "00".
  engine_.LoadParameters(folder);
  EXPECT_EQ(window_.ListText(ids::kHour), "00");
}

TEST_F(SettingsTest, ACopiedFileLoadsTheSameSettingsInAnotherFolder) {
  const std::string first = temp_.MakeFolder("first");
  window_.SetChecked(ids::kLargeAssemblyMode, true);
  window_.SetText(ids::kInterval, "12");
  window_.TakeValuesFromControls();
  engine_.SaveParameters(first);
  const std::string text = ReadFile(first + "/ParametricParameter.ini");
  // The file names the folder it was saved for. Loading it from another folder works all the same,
  // so that entry does not tie the settings to the first one.
  EXPECT_NE(text.find("TargetPath=" + first), std::string::npos);

  const std::string second = WriteSettings("second", text);
  // A new window opens with interval 30 and no large assembly mode, so both values checked below
  // must come from the file.
  FakeFormivaWindow fresh;
  CFormivaOpe engine(Ports(), &fresh);
  engine.LoadParameters(second);
  EXPECT_TRUE(fresh.IsChecked(ids::kLargeAssemblyMode));
  EXPECT_EQ(fresh.Text(ids::kInterval), "12");
}

TEST_F(SettingsTest, AUtf16FileIsUpdatedInPlaceAndStaysUtf16) {
  const std::string original =
      "[Setting]\r\nSubFolder=1\r\nNote=k\xC3\xA4se\r\n[Other]\r\nKeep=yes\r\n";
  // FF FE is the byte order mark of UTF-16 with the low byte first, and the loop below writes each
  // unit that way: the letter in "Note", C3 A4 in UTF-8, is the unit 00E4 and becomes E4 00.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : platform::Utf8ToUtf16(original)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  const std::string folder = WriteSettings("job", bytes);
  const std::string path = folder + "/ParametricParameter.ini";

  window_.SetChecked(ids::kSubFolder, false);
  // A letter outside ASCII in a new value shows that what is added is written in the file's
  // encoding as well.
  window_.SetText(ids::kSaveFolderName, "/sp\xC3\xA4ter");
  window_.TakeValuesFromControls();
  ASSERT_TRUE(engine_.SaveParameters(folder));

  const std::string written = ReadFile(path);
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(profile_.GetString(path, "Setting", "SubFolder", "<none>", 260), "0");
  EXPECT_EQ(profile_.GetString(path, "Setting", "SaveFolderName", "<none>", 260), "/sp\xC3\xA4ter");
  // Keys the engine does not know, in its own section or in another, survive the save.
  EXPECT_EQ(profile_.GetString(path, "Setting", "Note", "<none>", 260), "k\xC3\xA4se");
  EXPECT_EQ(profile_.GetString(path, "Other", "Keep", "<none>", 260), "yes");
  // The original has no [Path] section, so saving adds it. The window's folder history is empty
  // here, so the value comes from the folder passed to SaveParameters.
  EXPECT_EQ(profile_.GetString(path, "Path", "TargetPath", "<none>", 260), folder);
}

}  // namespace
