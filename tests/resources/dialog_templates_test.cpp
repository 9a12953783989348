/*
 * Checks the dialog templates and images of two programs, Tessaro and Formiva, against tables of
 * expected values written out here. A test takes a program's resource module for one language,
 * finds a dialog in it by id, and then compares controls either by id, where order does not
 * matter, or by index, where the tab order is fixed. The parameterised suites run the same checks
 * over lists of program and dialog pairs. Further tests look at style bits, at the geometry of the
 * controls, and at the Japanese dialogs, which must match the English ones in everything but their
 * texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "resources/images.h"
#include "resources/program_modules.h"

namespace {

using framework::ControlKind;
using framework::ControlTemplate;
using framework::DialogTemplate;

// Short names keep a table row to one line; the kinds themselves are the framework's.
constexpr ControlKind kLabel = ControlKind::kLabel;
constexpr ControlKind kButton = ControlKind::kButton;
constexpr ControlKind kCheck = ControlKind::kCheckBox;
constexpr ControlKind kRadio = ControlKind::kRadioButton;
constexpr ControlKind kEdit = ControlKind::kEdit;
constexpr ControlKind kCombo = ControlKind::kComboBox;
constexpr ControlKind kList = ControlKind::kListView;
constexpr ControlKind kUpDown = ControlKind::kUpDown;
constexpr ControlKind kGroup = ControlKind::kGroupBox;
constexpr ControlKind kPicture = ControlKind::kPicture;

// A control the programs address, with its English text where it has a fixed one.
struct ExpectedControl {
  // Unique within one dialog, not across dialogs: 1000 is a label in both Tessaro's dialog 102 and
  // its dialog 134.
  int id;
  ControlKind kind;
  // Null means the text is not compared. A row such as {1054, kCombo} leaves it out and so checks
  // presence and kind alone.
  const char* english = nullptr;
};

// Rows are looked up by id, so their order has no effect here; the tab order has its own test
// below. A control that the dialog has and this table lacks does not fail the lookup test.
const std::vector<ExpectedControl> kTessaroMain = {
    {1000, kLabel, "Target Folder"},
    {1054, kCombo},
    {1003, kButton, "Refer"},
    {1004, kGroup, "File Type"},
    {1005, kCheck, "IGES Files (*.igs,*.iges)"},
    {1006, kCheck, "STEP AP203/214 (*.stp,*.step)"},
    {1007, kCheck, "ACIS Files (*.sat)"},
    {1008, kCheck, "Parasolid Files (*.x_t, *.x_b, *.xmt_txt, *.xmt_bin)"},
    {1009, kCheck, "SolidWorks Part Files (*.sldprt)"},
    {1025, kCheck, "Open each Configuration"},
    {1010, kCheck, "SolidWorks Assem Files (*.sldasm)"},
    {1011, kCheck, "User Specifcation"},
    {1012, kEdit},
    {1058, kList},
    {1051, kButton, "On/Off"},
    {1061, kButton, "No Batch"},
    {1026, kButton, "All on"},
    {1027, kButton, "All off"},
    {1020, kCheck, "Search subfolders"},
    {1071, kRadio, "All Files"},
    {1072, kRadio, "Exclude"},
    {1073, kRadio, "Include"},
    {1064, kEdit},
    {1001, kLabel, "Execute process every"},
    {1053, kLabel, "minutes"},
    {1052, kEdit},
    {1057, kCheck, "Start Timer"},
    {1013, kGroup, "Options"},
    {1014, kCheck, "Fix save folder"},
    {1017, kEdit},
    {1018, kButton, "Refer"},
    {1015, kCheck, "File Name as Part Name"},
    {1016, kCheck, "Execute Define Attribute"},
    {1033, kCheck, "Prompt if there is no Material Name"},
    {1019, kGroup, "Material Name"},
    {1060, kList},
    {1028, kButton, "Mat. Table"},
    {1030, kLabel, "Property Name"},
    {1029, kEdit},
    {1031, kLabel, "Fixed Name"},
    {1032, kEdit},
    {1023, kButton, "Up"},
    {1024, kButton, "Down"},
    {1021, kGroup, "Base Front Face"},
    {1059, kList},
    {1040, kLabel, "Face Color"},
    {1063, kPicture},
    {1034, kButton, "Set"},
    {1036, kLabel, "Fillet Size"},
    {1035, kEdit},
    {1037, kLabel, "Specify Direction"},
    {1038, kEdit},
    {1041, kLabel, "Triangle Depth"},
    {1039, kEdit},
    {1091, kCheck, "Unfold by XY coordinates"},
    {1055, kButton, "Up"},
    {1056, kButton, "Down"},
    {1022, kCheck, "Analyze Thick from Front Face"},
    {1042, kCheck, "Delete original files."},
    {1090, kCheck, "Remain import files on error"},
    {1043, kCheck, "Execute Batch Unfolding process"},
    {1045, kCheck, "Add suffix in case of success"},
    {1047, kEdit},
    {1089, kCheck, "Not overwrite log"},
    {1092, kCheck, "Process on background"},
    {1067, kButton, "Add-Ins"},
    {1050, kButton, "Run now"},
    {1049, kButton, "Close"},
    {1048, kButton, "Parameters"},
    {1046, kButton, "Help"},
};

// Id 3, the Parameter button, is in this table and not in kFormivaMacros; MacroDialogTest checks
// that difference from both sides.
const std::vector<ExpectedControl> kTessaroMacros = {
    {1077, kCombo},
    {1070, kList},
    {1068, kButton, "Up"},
    {1069, kButton, "Down"},
    {3, kButton, "Parameter"},
    {1, kButton, "OK"},
    {2, kButton, "Cancel"},
};

const std::vector<ExpectedControl> kFormivaMacros = {
    {8033, kCombo},          {8032, kList},      {8030, kButton, "Up"},
    {8031, kButton, "Down"}, {1, kButton, "OK"}, {2, kButton, "Cancel"},
};

// The splash label has no fixed text in the table, so its wording can change without touching the
// test.
const std::vector<ExpectedControl> kTessaroSplash = {{1000, kLabel}};
const std::vector<ExpectedControl> kFormivaSplash = {{8042, kLabel}};
// Shared by both programs, whose dialog 100 needs the same OK button.
const std::vector<ExpectedControl> kAbout = {{1, kButton, "OK"}};

// Formiva's main window: tab order, kinds, texts and positions are fixed.
struct PlacedControl {
  // -1 stands on three frames, so an id does not identify a row; the test pairs rows with controls
  // by index instead.
  int id;
  ControlKind kind;
  // Compared for every row in English. Unlike ExpectedControl::english there is no null check
  // before the comparison, so each row must give a string.
  const char* english;
  // In dialog units from the dialog's top left corner. The right edge is x + width: the frame at x
  // 326 with width 212 ends at 538, inside the dialog's 542.
  int x, y, width, height;
};

// Row i must describe control i of dialog 8000, so a control added to the dialog needs its row at
// the same position. Tab order is not the order on screen: 8047 and 8048 come last although they
// lie above the Run now, Help and Close buttons.
const std::vector<PlacedControl> kFormivaMain = {
    {8009, kLabel, "Target Folder", 14, 14, 50, 9},
    {8010, kCombo, "", 66, 11, 283, 17},
    {8006, kButton, "Refer", 353, 9, 28, 17},
    {-1, kGroup, "", 7, 28, 315, 232},
    {8011, kList, "", 13, 41, 291, 145},
    {8004, kButton, "All on", 13, 191, 42, 17},
    {8005, kButton, "All off", 59, 191, 42, 17},
    {8014, kCheck, "Search subfolders", 15, 213, 81, 15},
    {-1, kGroup, "Timer", 105, 190, 211, 52},
    {8015, kRadio, "Fixed interval", 113, 204, 57, 13},
    {8016, kRadio, "Time specification", 178, 204, 71, 13},
    {8027, kEdit, "", 115, 220, 17, 15},
    {8028, kUpDown, "", 133, 219, 9, 17},
    {8024, kCombo, "", 179, 222, 31, 14},
    {8026, kLabel, ":", 213, 226, 8, 9},
    {8025, kCombo, "", 223, 222, 31, 14},
    {8017, kCheck, "Start Timer", 257, 199, 55, 17},
    {-1, kGroup, "", 326, 28, 212, 232},
    {8012, kCheck, "Fix model folder", 333, 45, 148, 15},
    {8022, kEdit, "", 344, 62, 151, 15},
    {8007, kButton, "Refer", 497, 61, 28, 17},
    {8013, kCheck, "Fix save folder", 333, 85, 148, 15},
    {8023, kEdit, "", 344, 104, 151, 15},
    {8008, kButton, "Refer", 497, 102, 28, 17},
    {8018, kCheck, "Create Unfold Drawing", 333, 126, 105, 17},
    {8019, kCheck, "Large Assembly Mode", 333, 146, 105, 17},
    {8020, kCheck, "Delete processed Excel files.", 333, 166, 149, 17},
    {8021, kCheck, "Remain excel files on error", 344, 182, 149, 17},
    {8034, kButton, "Add-Ins", 336, 238, 55, 17},
    {8003, kButton, "Run now", 335, 264, 55, 17},
    {8001, kButton, "Help", 398, 264, 55, 17},
    {8002, kButton, "Close", 461, 264, 55, 17},
    {8047, kCheck, "Process on background", 333, 200, 149, 17},
    {8048, kCheck, "Set ON to all the default values of the list items", 333, 218, 165, 17},
};

// Any name other than "Tessaro" selects Formiva, so a third program would need its own branch
// here. The tests hold the returned pointer in a local for as long as they use dialogs found
// through it.
std::shared_ptr<const framework::TextResourceModule> Module(const std::string& program,
                                                            int language) {
  return program == "Tessaro" ? resources::TessaroModule(language)
                              : resources::FormivaModule(language);
}

// Returns the first match, or null when no control has the id. For an id that repeats, such as -1,
// the later controls cannot be reached this way. The pointer refers into the dialog's own control
// list and owns nothing.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id == id) {
      return &control;
    }
  }
  return nullptr;
}

struct DialogCase {
  std::string program;
  int dialog_id;
  // Points at one of the tables above, which live for the whole run, so copying a case into the
  // test parameters keeps it valid.
  const std::vector<ExpectedControl>* controls;
};

// Formiva's main window, 8000, is not listed because FormivaMainWindowTest checks it control by
// control, with places as well.
const std::vector<DialogCase> kDialogCases = {
    {"Tessaro", 102, &kTessaroMain},    {"Tessaro", 135, &kTessaroMacros},
    {"Tessaro", 134, &kTessaroSplash},  {"Tessaro", 100, &kAbout},
    {"Formiva", 8029, &kFormivaMacros}, {"Formiva", 8035, &kFormivaSplash},
    {"Formiva", 100, &kAbout},
};

// Gives names such as Tessaro102. GoogleTest wants parameter names that are unique and made of
// letters, digits and underscores; the number alone would clash, since both programs have a dialog
// 100.
std::string CaseName(const DialogCase& c) {
  return c.program + std::to_string(c.dialog_id);
}

class DialogControlsTest : public testing::TestWithParam<DialogCase> {};

// Goes from the table to the dialog: each expected control is looked up by id and then compared. A
// missing control ends the test at once, as the assertion returns from the test body, while a
// wrong kind or text is reported and the loop goes on.
TEST_P(DialogControlsTest, EveryControlIsThereWithItsKindAndText) {
  // Presence and kind must hold in both languages; the traces name the language and the control in
  // a failure message.
  for (const int language : {resources::kEnglish, resources::kJapanese}) {
    SCOPED_TRACE(language);
    const auto module = Module(GetParam().program, language);
    const DialogTemplate* dialog = module->FindDialog(GetParam().dialog_id);
    ASSERT_NE(dialog, nullptr);
    for (const ExpectedControl& expected : *GetParam().controls) {
      SCOPED_TRACE(expected.id);
      const ControlTemplate* control = FindControl(*dialog, expected.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->kind, expected.kind);
      // The table holds English wording, so the Japanese texts are not compared with it.
      if (expected.english != nullptr && language == resources::kEnglish) {
        EXPECT_EQ(control->text, expected.english);
      }
    }
  }
}

// The generator replaces the default numeric suffix, so a failing dialog can be read from the
// test's name.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogControlsTest, testing::ValuesIn(kDialogCases),
                         [](const testing::TestParamInfo<DialogCase>& param_info) {
                           return CaseName(param_info.param);
                         });

// Compares by index, which checks tab order and place together: two controls swapped in the list
// fail even if both are otherwise right.
TEST(FormivaMainWindowTest, ControlsHaveTheirPlacesInTabOrder) {
  for (const int language : {resources::kEnglish, resources::kJapanese}) {
    SCOPED_TRACE(language);
    const auto module = resources::FormivaModule(language);
    const DialogTemplate* dialog = module->FindDialog(8000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, "Formiva");
    EXPECT_EQ(dialog->width, 542);
    EXPECT_EQ(dialog->height, 287);
    // Must be fatal, because the loop uses the table's indexes on the dialog's list and would run
    // past the end of a shorter one. It also catches extra controls, which a lookup by id would
    // miss.
    ASSERT_EQ(dialog->controls.size(), kFormivaMain.size());
    for (std::size_t i = 0; i < kFormivaMain.size(); ++i) {
      const PlacedControl& expected = kFormivaMain[i];
      const ControlTemplate& control = dialog->controls[i];
      SCOPED_TRACE(expected.id);
      EXPECT_EQ(control.id, expected.id);
      EXPECT_EQ(control.kind, expected.kind);
      EXPECT_EQ(control.x, expected.x);
      EXPECT_EQ(control.y, expected.y);
      EXPECT_EQ(control.width, expected.width);
      EXPECT_EQ(control.height, expected.height);
      // Ids, kinds and places are the same in both languages, so one table serves for both and
      // just the text depends on the language.
      if (language == resources::kEnglish) {
        EXPECT_EQ(control.text, expected.english);
      }
    }
  }
  // The font is checked for the English dialog alone, outside the language loop.
  const auto english = resources::FormivaModule(resources::kEnglish);
  EXPECT_EQ(english->FindDialog(8000)->font_name, "MS Sans Serif");
  EXPECT_EQ(english->FindDialog(8000)->font_size, 8);
}

TEST(TessaroMainWindowTest, SizeFontAndCaption) {
  const auto module = resources::TessaroModule(resources::kEnglish);
  const DialogTemplate* dialog = module->FindDialog(102);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->width, 447);
  EXPECT_EQ(dialog->height, 462);
  EXPECT_EQ(dialog->font_name, "MS Sans Serif");
  EXPECT_EQ(dialog->font_size, 8);
  // The caption is a reference into the string table, not a text in the template. DialogTwinsTest
  // checks that such references load.
  EXPECT_EQ(dialog->caption_string_id, 123);
}

// The groups of the main window, in the order the Tab key visits them.
TEST(TessaroMainWindowTest, TabOrderVisitsTheGroupsInTurn) {
  // Order matters between the groups, not inside one: 1052 and 1053 may change places, but both
  // must come after 1064 and before 1013.
  const std::vector<std::vector<int>> groups = {
      {1000, 1054, 1003},
      {1004, 1005, 1006, 1007, 1008, 1009, 1025, 1010, 1011, 1012},
      {1058, 1051, 1061, 1026, 1027, 1020},
      {1071, 1072, 1073, 1064},
      {1001, 1052, 1053, 1057},
      {1013, 1014, 1017, 1018, 1015, 1016, 1033},
      {1019, 1060, 1028, 1030, 1029, 1031, 1032, 1023, 1024},
      {1021, 1059, 1040, 1063, 1034, 1036, 1035, 1037, 1038, 1041, 1039, 1091, 1055, 1056},
      {1022, 1042, 1090, 1043, 1045, 1047, 1089, 1092, 1067},
      {1050, 1049, 1048, 1046},
  };
  const auto module = resources::TessaroModule(resources::kEnglish);
  const DialogTemplate* dialog = module->FindDialog(102);
  ASSERT_NE(dialog, nullptr);
  // Maps a control id to its index in the dialog, which is its place in the tab order. A listed id
  // that the dialog lacks makes position.at throw, which also fails the test.
  std::map<int, std::size_t> position;
  for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
    position[dialog->controls[i].id] = i;
  }
  // Comparing neighbouring groups is enough, since the order carries over: 1000 before 1004 and
  // 1004 before 1058 gives 1000 before 1058. The bound is written g + 1 < size so that groups[g +
  // 1] exists in the last round.
  for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
    for (const int earlier : groups[g]) {
      for (const int later : groups[g + 1]) {
        EXPECT_LT(position.at(earlier), position.at(later)) << earlier << " before " << later;
      }
    }
  }
  // Every control the user can change is a tab stop; of a radio group only the
  // first button is, as the arrow keys move within the group.
  for (const ControlTemplate& control : dialog->controls) {
    // For the radio buttons this is true for 1071 and false for 1072 and 1073. An up-down is left
    // out along with the kinds that take no input.
    const bool interactive = control.kind != kLabel && control.kind != kGroup &&
                             control.kind != kPicture && control.kind != kUpDown &&
                             (control.kind != kRadio || control.id == 1071);
    // Compares both ways: a control that takes input without a tab stop fails, and so does a label
    // or frame that has one.
    EXPECT_EQ(interactive, (control.style & framework::kStyleTabStop) != 0) << control.id;
  }
}

TEST(TessaroMainWindowTest, StylesOfTheSpecialControls) {
  const auto module = resources::TessaroModule(resources::kEnglish);
  const DialogTemplate* dialog = module->FindDialog(102);
  ASSERT_NE(dialog, nullptr);
  auto style = [&](int id) { return FindControl(*dialog, id)->style; };
  // Start Timer is a check box by kind, as kTessaroMain says, and this style bit sets it apart
  // from the other check boxes.
  EXPECT_NE(style(1057) & framework::kStylePushLike, 0u);
  for (const int id : {1025, 1033, 1090, 1045}) {
    EXPECT_NE(style(id) & framework::kStyleIndented, 0u) << id;
  }
  // Masking with both bits and comparing with zero requires that neither is set, so the combo box
  // is no plain drop-down list and keeps its entries unsorted.
  EXPECT_EQ(style(1054) & (framework::kStyleDropDownList | framework::kStyleSorted), 0u);
  const std::uint32_t list_style =
      framework::kStyleReport | framework::kStyleCheckBoxes | framework::kStyleFullRowSelect;
  // Comparing with the whole mask demands all three bits; a test for non-zero would pass with just
  // one of them.
  for (const int id : {1058, 1060, 1059}) {
    EXPECT_EQ(style(id) & list_style, list_style) << id;
  }
  // List 1058 must allow several rows to be selected at once. The other two lists are not held to
  // this.
  EXPECT_EQ(style(1058) & framework::kStyleSingleSelection, 0u);
  // One radio group: the first button starts it, the next control ends it.
  EXPECT_NE(style(1071) & framework::kStyleGroup, 0u);
  // A group bit on either of these would split the radio group, and buttons in different groups no
  // longer switch each other off.
  EXPECT_EQ(style(1072) & framework::kStyleGroup, 0u);
  EXPECT_EQ(style(1073) & framework::kStyleGroup, 0u);
  EXPECT_NE(style(1064) & framework::kStyleGroup, 0u);
}

TEST(FormivaMainWindowTest, StylesOfTheSpecialControls) {
  const auto module = resources::FormivaModule(resources::kEnglish);
  const DialogTemplate* dialog = module->FindDialog(8000);
  ASSERT_NE(dialog, nullptr);
  auto style = [&](int id) { return FindControl(*dialog, id)->style; };
  // Sorted but not a drop-down list, unlike Tessaro's combo 1054, which has neither bit.
  EXPECT_NE(style(8010) & framework::kStyleSorted, 0u);
  EXPECT_EQ(style(8010) & framework::kStyleDropDownList, 0u);
  // These two stand on either side of the ":" label, and here both bits are required, each tested
  // by itself.
  for (const int id : {8024, 8025}) {
    EXPECT_NE(style(id) & framework::kStyleDropDownList, 0u);
    EXPECT_NE(style(id) & framework::kStyleSorted, 0u);
  }
  EXPECT_NE(style(8017) & framework::kStylePushLike, 0u);
  EXPECT_NE(style(8011) & framework::kStyleReport, 0u);
  // The group starts at 8015 and takes in 8016. The edit 8027 follows 8016 directly in the tab
  // order, so its own group bit closes the radio group.
  EXPECT_NE(style(8015) & framework::kStyleGroup, 0u);
  EXPECT_EQ(style(8016) & framework::kStyleGroup, 0u);
  EXPECT_NE(style(8027) & framework::kStyleGroup, 0u);
}

TEST(MacroDialogTest, ListAndTimingStylesAndTitles) {
  struct Case {
    std::string program;
    // All are ids: the dialog, two controls in it, and for title an entry of the string table, not
    // a control.
    int dialog, combo, list, title;
  };
  for (const Case& c :
       {Case{"Tessaro", 135, 1077, 1070, 124}, Case{"Formiva", 8029, 8033, 8032, 106}}) {
    SCOPED_TRACE(c.program);
    const auto module = Module(c.program, resources::kEnglish);
    const DialogTemplate* dialog = module->FindDialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption_string_id, c.title);
    // LoadString gives an optional, so a missing string fails this comparison just as a wrong one
    // does. The ids differ, 124 and 106, but the text is the same in both programs.
    EXPECT_EQ(module->LoadString(c.title), "AddIn");
    EXPECT_NE(FindControl(*dialog, c.combo)->style & framework::kStyleDropDownList, 0u);
    const std::uint32_t list_style =
        framework::kStyleReport | framework::kStyleCheckBoxes | framework::kStyleFullRowSelect;
    EXPECT_EQ(FindControl(*dialog, c.list)->style & list_style, list_style);
    // An equality of two conditions, so the Parameter button must be present for Tessaro and
    // absent for Formiva.
    EXPECT_EQ(FindControl(*dialog, 3) != nullptr, c.program == "Tessaro");
    // The frame is found by kind and text instead of by id. The text is English, which fits as the
    // module above is the English one.
    bool timing_frame = false;
    for (const ControlTemplate& control : dialog->controls) {
      timing_frame = timing_frame || (control.kind == kGroup && control.text == "timing");
    }
    EXPECT_TRUE(timing_frame);
  }
}

// Shared edges count as inside. The Formiva frame at 7, 28 with size 315 by 232 reaches to 322 and
// 260, so the list at 13, 41 that ends at 304 and 186 lies within it.
bool Contains(const ControlTemplate& outer, const ControlTemplate& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so controls that merely touch do not overlap. Check box 8020 covers
// y 166 to 183 and 8021 starts at 182, which is an overlap of one unit; a start at 183 would be
// none.
bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A frame may hold controls, and a splash's backdrop picture its version text.
bool MayHold(const ControlTemplate& outer, const ControlTemplate& inner) {
  // The holder must contain the other control entirely, so one that crosses a frame's border still
  // counts as an overlap. A picture qualifies just for labels and when it sits at 0, 0; one placed
  // elsewhere in a dialog may not lie under anything.
  return (outer.kind == kGroup ||
          (outer.kind == kPicture && inner.kind == kLabel && outer.x == 0 && outer.y == 0)) &&
         Contains(outer, inner);
}

// Needs no table of controls, because the layout test walks whatever the dialog holds. That is why
// dialog 8000 can be listed here too.
struct LayoutCase {
  std::string program;
  int dialog_id;
};

class DialogLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DialogLayoutTest, ControlsStayInsideAndDoNotOverlap) {
  // Formiva's main window keeps its given places, where these two check boxes
  // share one dialog unit.
  const std::set<std::pair<int, int>> given_overlaps = {{8020, 8021}};
  for (const int language : {resources::kEnglish, resources::kJapanese}) {
    SCOPED_TRACE(language);
    const auto module = Module(GetParam().program, language);
    const DialogTemplate* dialog = module->FindDialog(GetParam().dialog_id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(dialog->width, 0);
    EXPECT_GT(dialog->height, 0);
    const auto& controls = dialog->controls;
    // First each control against the dialog's bounds, then against the controls after it. Touching
    // the right or bottom edge is allowed.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlTemplate& a = controls[i];
      EXPECT_GE(a.x, 0) << a.id;
      EXPECT_GE(a.y, 0) << a.id;
      EXPECT_LE(a.x + a.width, dialog->width) << a.id;
      EXPECT_LE(a.y + a.height, dialog->height) << a.id;
      // Starting at i + 1 visits each pair once and never pairs a control with itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const ControlTemplate& b = controls[j];
        // MayHold is asked both ways because a frame can come before or after its contents in the
        // tab order. The exception is an ordered pair with the earlier control first: {8020, 8021}
        // matches as 8020 precedes 8021 in the dialog.
        if (!Overlap(a, b) || MayHold(a, b) || MayHold(b, a) ||
            given_overlaps.count({a.id, b.id}) != 0) {
          continue;
        }
        // Not fatal, so one run lists every overlap. The indexes are printed because frames can
        // share the id -1.
        ADD_FAILURE() << "controls " << a.id << " (#" << i << ") and " << b.id << " (#" << j
                      << ") overlap in dialog " << dialog->id;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest,
                         testing::Values(LayoutCase{"Tessaro", 102}, LayoutCase{"Tessaro", 135},
                                         LayoutCase{"Tessaro", 134}, LayoutCase{"Tessaro", 100},
                                         LayoutCase{"Formiva", 8000}, LayoutCase{"Formiva", 8029},
                                         LayoutCase{"Formiva", 8035}, LayoutCase{"Formiva", 100}),
                         [](const testing::TestParamInfo<LayoutCase>& param_info) {
                           return param_info.param.program +
                                  std::to_string(param_info.param.dialog_id);
                         });

// The Japanese twins keep ids, kinds, places and tab order; string
// references resolve in the same module.
TEST(DialogTwinsTest, JapaneseDialogsMatchTheEnglishOnes) {
  // The loop variable is a std::string so that the literals can be joined with the dialog id in
  // the trace.
  for (const std::string program : {"Tessaro", "Formiva"}) {
    const auto english = Module(program, resources::kEnglish);
    const auto japanese = Module(program, resources::kJapanese);
    EXPECT_EQ(english->DialogIds(), japanese->DialogIds()) << program;
    for (const int id : english->DialogIds()) {
      SCOPED_TRACE(program + " " + std::to_string(id));
      const DialogTemplate& en = *english->FindDialog(id);
      const DialogTemplate& ja = *japanese->FindDialog(id);
      EXPECT_EQ(en.width, ja.width);
      EXPECT_EQ(en.height, ja.height);
      // Fatal, as the loop below uses one index for both lists.
      ASSERT_EQ(en.controls.size(), ja.controls.size());
      for (std::size_t i = 0; i < en.controls.size(); ++i) {
        const ControlTemplate& a = en.controls[i];
        const ControlTemplate& b = ja.controls[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.kind, b.kind);
        // Compares five fields in one step, style included, so a tab stop or group bit changed in
        // one language shows up here.
        EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height, a.style),
                  std::tie(b.x, b.y, b.width, b.height, b.style));
        // The same string id must be used in both languages; each module resolves it to its own
        // wording. The literal texts are not compared, since they are what may differ.
        EXPECT_EQ(a.text_string_id, b.text_string_id);
      }
      // Equal ids do not prove that each string table has the entry, so both modules are asked.
      // The raw pointers are valid because the two shared pointers outlive the loop.
      for (const auto* module : {english.get(), japanese.get()}) {
        const DialogTemplate& dialog = *module->FindDialog(id);
        // An id of 0 means there is no string reference, for captions here and for control texts
        // below.
        if (dialog.caption_string_id != 0) {
          EXPECT_TRUE(module->LoadString(dialog.caption_string_id).has_value());
        }
        for (const ControlTemplate& control : dialog.controls) {
          if (control.text_string_id != 0) {
            EXPECT_TRUE(module->LoadString(control.text_string_id).has_value()) << control.id;
          }
        }
      }
    }
  }
}

TEST(ImagesTest, SortImagesAreSixteenSquareAndIconsExist) {
  for (const std::string_view name : resources::kSortImages) {
    const auto xpm = resources::ImageXpm(name);
    ASSERT_TRUE(xpm.has_value()) << name;
    // In XPM data the first string starts with width and height. The opening quote in the search
    // text ties the match to the start of a string, so "116 16 " would not pass.
    EXPECT_NE(xpm->find("\"16 16 "), std::string_view::npos) << name;
    // None is XPM's name for the transparent colour, so the images must have a see-through
    // background.
    EXPECT_NE(xpm->find("None"), std::string_view::npos) << name;
  }
  // The loop above has already required both values, so this compares two real images and not two
  // empty results.
  EXPECT_NE(resources::ImageXpm(resources::kSortImages[0]),
            resources::ImageXpm(resources::kSortImages[1]));
  EXPECT_TRUE(resources::ImageXpm(resources::kTessaroIcon).has_value());
  EXPECT_TRUE(resources::ImageXpm(resources::kFormivaIcon).has_value());
  // An unknown name gives no value instead of failing some other way, and a name written as a
  // relative path to another resource is treated the same.
  EXPECT_FALSE(resources::ImageXpm("no_such_image").has_value());
  EXPECT_FALSE(resources::ImageXpm("../tessaro/strings_1033").has_value());
}

}  // namespace
