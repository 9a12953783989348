/*
 * Checks the reader that turns a line-based text into tables of strings and dialogs. Entries under
 * [strings] become texts by id, and entries under [dialog n] become the size, font, caption and
 * controls of that dialog. A line that can't be used adds a warning with its source and line
 * number, and reading goes on. The tests go from good input through single damaged lines and a
 * badly damaged dialog to arbitrary bytes, and end with several sources merged into one module.
 */
#include "framework/text_resource_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::ControlKind;
using framework::TextResourceModule;

TEST(TextResourceModuleTest, ReadsStringsWithEscapesCommentsAndReplacements) {
  // The doubled backslashes put a real backslash into the text, so the reader sees \t and \n as
  // escapes to resolve. The carriage return before a line end is dropped, but the trailing blank
  // of 150 belongs to its value.
  const auto module = TextResourceModule::FromText(
      "# comment\n"
      "\n"
      "[strings]\n"
      "  # indented comment\n"
      "119=Failed.\r\n"
      "120=A [%s] file\\tdoes not exist.\n"
      "148=Line one\\nback\\\\slash\n"
      "150=trailing blank \n"
      "151=\n"
      "152=a=b, c\n"
      "119=Replaced.\n",
      "test");
  // The later entry for an id wins, and without a warning, as the last check shows.
  EXPECT_EQ(module->LoadString(119), "Replaced.");
  EXPECT_EQ(module->LoadString(120), "A [%s] file\tdoes not exist.");
  EXPECT_EQ(module->LoadString(148), "Line one\nback\\slash");
  EXPECT_EQ(module->LoadString(150), "trailing blank ");
  // An entry with nothing after '=' is an empty text that exists, unlike id 999, which gives no
  // value.
  EXPECT_EQ(module->LoadString(151), "");
  // Only the first '=' separates; the second one belongs to the text.
  EXPECT_EQ(module->LoadString(152), "a=b, c");
  EXPECT_FALSE(module->LoadString(999).has_value());
  EXPECT_TRUE(module->Warnings().empty());
}

TEST(TextResourceModuleTest, ReadsDialogsWithControlsInOrder) {
  // A control line holds id, kind, x, y, width, height, flags and text. The text comes last and
  // takes the rest of the line, so "a, b, c" keeps its commas. A "-" stands for no flags.
  const auto module = TextResourceModule::FromText(
      "[strings]\n"
      "150=Refer\n"
      "[dialog 102]\n"
      "caption=#123\n"
      "size=447,462\n"
      "font=8,MS Sans Serif\n"
      "control=1000,label,7,7,60,8,-,Target Folder\n"
      "control=1054,combo,70,5,300,120,tabstop|dropdownlist|sorted,\n"
      "control=1003,button,375,5,50,14,tabstop,#150\n"
      "control=-1,group,1,2,3,4,-,a, b, c\n"
      "[dialog 7]\n"
      "caption=Plain #1 caption\n",
      "test");
  const framework::DialogTemplate* dialog = module->FindDialog(102);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->id, 102);
  // Only the number is stored. This module has no string 123, yet there is no warning, because a
  // reference isn't looked up while reading.
  EXPECT_EQ(dialog->caption_string_id, 123);
  EXPECT_EQ(dialog->width, 447);
  EXPECT_EQ(dialog->height, 462);
  EXPECT_EQ(dialog->font_name, "MS Sans Serif");
  EXPECT_EQ(dialog->font_size, 8);
  ASSERT_EQ(dialog->controls.size(), 4u);
  EXPECT_EQ(dialog->controls[0].kind, ControlKind::kLabel);
  EXPECT_EQ(dialog->controls[0].text, "Target Folder");
  EXPECT_EQ(dialog->controls[0].style, framework::kStyleNone);
  EXPECT_EQ(dialog->controls[1].id, 1054);
  EXPECT_EQ(dialog->controls[1].style,
            framework::kStyleTabStop | framework::kStyleDropDownList | framework::kStyleSorted);
  EXPECT_EQ(dialog->controls[1].text, "");
  EXPECT_EQ(dialog->controls[2].text_string_id, 150);
  EXPECT_EQ(dialog->controls[3].id, -1);
  EXPECT_EQ(dialog->controls[3].text, "a, b, c");
  EXPECT_EQ(dialog->controls[3].x, 1);
  EXPECT_EQ(dialog->controls[3].height, 4);
  // A '#' refers to a string only at the start; inside a caption it is plain text.
  EXPECT_EQ(module->FindDialog(7)->caption, "Plain #1 caption");
  EXPECT_EQ(module->FindDialog(8), nullptr);
  // Ids come back in ascending order, although dialog 102 was read first.
  EXPECT_EQ(module->DialogIds(), (std::vector<int>{7, 102}));
  EXPECT_TRUE(module->Warnings().empty());
}

struct DamagedCase {
  const char* name;
  const char* text;
  int warning_line;  // the line reported first
};

// Each text holds one damaged line between two good strings; the good ones
// must survive and the damage must be reported at its line.
const DamagedCase kDamagedCases[] = {
    {"EntryBeforeAnySection", "1=x\n[strings]\n10=good\n11=good\n", 1},
    {"NoEquals", "[strings]\n10=good\nno equals here\n11=good\n", 3},
    {"IdNotANumber", "[strings]\n10=good\nabc=text\n11=good\n", 3},
    {"IdOutOfRange", "[strings]\n10=good\n70000=text\n11=good\n", 3},
    {"IdZero", "[strings]\n10=good\n0=text\n11=good\n", 3},
    {"NegativeId", "[strings]\n10=good\n-5=text\n11=good\n", 3},
    {"UnknownSection", "[strings]\n10=good\n[menus]\n5=x\n[strings]\n11=good\n", 3},
    {"UnclosedSection", "[strings]\n10=good\n[dialog 5\ncaption=x\n[strings]\n11=good\n", 3},
    {"BadDialogId", "[strings]\n10=good\n[dialog x]\ncaption=x\n[strings]\n11=good\n", 3},
    {"UnknownEscapeKept", "[strings]\n10=good\n12=a\\qb\n11=good\n", 3},
    {"InvalidUtf8", "[strings]\n10=good\n12=a\xff\xfe b\n11=good\n", 3},
    {"ByteOrderMark", "\xEF\xBB\xBF[strings]\n10=good\n11=good\n", 1},
};

class DamagedInputTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedInputTest, SkipsAndReportsTheLineAndKeepsTheRest) {
  const auto module = TextResourceModule::FromText(GetParam().text, "lib.txt");
  EXPECT_EQ(module->LoadString(10), "good");
  EXPECT_EQ(module->LoadString(11), "good");
  ASSERT_FALSE(module->Warnings().empty());
  // Only the first warning is pinned, because a refused section header may lead to more of them
  // for the entries below it.
  EXPECT_EQ(module->Warnings()[0].line, GetParam().warning_line);
  EXPECT_EQ(module->Warnings()[0].source, "lib.txt");
  // rfind with position 0 tries only the start of the text, which makes it a test for the prefix
  // "lib.txt:".
  EXPECT_EQ(module->Warnings()[0].ToString().rfind("lib.txt:", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedInputTest, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(TextResourceModuleTest, DamagedTextsKeepReadableValues) {
  // An unknown escape and a lone backslash at the end stay as written, and a byte that isn't valid
  // UTF-8 is replaced. The blank after \xff is needed: b is a hex digit and would become part of
  // the escape.
  const auto module = TextResourceModule::FromText(
      "[strings]\n"
      "12=a\\qb\n"
      "13=a\xff b\n"
      "14=end\\\n",
      "t");
  EXPECT_EQ(module->LoadString(12), "a\\qb");
  EXPECT_EQ(module->LoadString(13), "a\xEF\xBF\xBD b");  // U+FFFD
  EXPECT_EQ(module->LoadString(14), "end\\");
}

TEST(TextResourceModuleTest, DamagedDialogLinesAreSkippedOneByOne) {
  const auto module = TextResourceModule::FromText(
      "[dialog 5]\n"
      "size=10\n"                                  // 2: one number
      "font=,MS Sans Serif\n"                      // 3: no size
      "font=9,\n"                                  // 4: no name
      "control=1,label,1,2,3\n"                    // 5: too few fields
      "control=2,slider,1,2,3,4,-,x\n"             // 6: unknown kind
      "control=3,label,1,two,3,4,-,x\n"            // 7: bad position
      "control=4,label,1,2,-3,4,-,x\n"             // 8: negative width
      "control=5,label,1,2,3,4,tabstop|shiny,x\n"  // 9: unknown flag, control kept
      "control=5,button,1,2,3,4,-,again\n"         // 10: id used twice
      "control=6,label,1,2,3,4,-,#99999\n"         // 11: reference out of range
      "colour=red\n"                               // 12: unknown entry
      "control=70000,label,1,2,3,4,-,x\n"          // 13: id out of range
      "control=7,button,1,2,3,4,,ok\n"             // fine: empty flags
      "caption=\n",                                // fine: empty caption
      "dlg");
  const framework::DialogTemplate* dialog = module->FindDialog(5);
  ASSERT_NE(dialog, nullptr);
  // The only size line was refused, so the width keeps its default of 0. The font name and size
  // are defaults too, since both font lines were refused as a whole.
  EXPECT_EQ(dialog->width, 0);
  EXPECT_EQ(dialog->font_name, "MS Sans Serif");
  EXPECT_EQ(dialog->font_size, 8);
  ASSERT_EQ(dialog->controls.size(), 2u);
  // Of the two controls with id 5 the first one stays, which is why its kind is a label below. Its
  // unknown flag is dropped alone, and tabstop survives.
  EXPECT_EQ(dialog->controls[0].id, 5);
  EXPECT_EQ(dialog->controls[0].style, framework::kStyleTabStop);
  EXPECT_EQ(dialog->controls[0].kind, ControlKind::kLabel);
  EXPECT_EQ(dialog->controls[1].id, 7);
  std::vector<int> lines;
  for (const auto& warning : module->Warnings()) {
    lines.push_back(warning.line);
  }
  // One warning for each bad line, in reading order; the two lines marked as fine add none.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(TextResourceModuleTest, ALaterDialogSectionReplacesTheEarlierOne) {
  const auto module = TextResourceModule::FromText(
      "[dialog 5]\ncontrol=1,label,1,2,3,4,-,old\n[dialog 5]\ncontrol=2,label,1,2,3,4,-,new\n",
      "d");
  // The second section starts from nothing instead of adding to the first, so the old control is
  // gone. Unlike a replaced string, this gives a warning.
  ASSERT_EQ(module->FindDialog(5)->controls.size(), 1u);
  EXPECT_EQ(module->FindDialog(5)->controls[0].text, "new");
  EXPECT_EQ(module->Warnings().size(), 1u);
}

TEST(TextResourceModuleTest, ArbitraryBytesNeverCrash) {
  // Every byte value, lines cut at odd places, and sections without entries.
  std::string noise = "[dialog 1]\ncontrol=";
  for (int i = 0; i < 256; ++i) {
    noise.push_back(static_cast<char>(i));
    // True for 0, 37, 74 and so on up to 222, seven times in all. Each time the text after it ends
    // in a backslash, so the next byte value lands in the place of an escape character.
    if (i % 37 == 0) {
      noise += "\n[strings]\n1=\\";
    }
  }
  noise += "\n[dialog 2]\ncontrol=,,,,,,,\ncontrol=1,label,1,1,1,1,|||,\n[";
  const auto module = TextResourceModule::FromText(noise, "noise");
  EXPECT_FALSE(module->Warnings().empty());
  // The section after the noise is still found, so damage before a header doesn't swallow it, and
  // its own broken control lines don't remove the dialog.
  EXPECT_NE(module->FindDialog(2), nullptr);
  EXPECT_TRUE(TextResourceModule::FromText("", "empty")->Empty());
  EXPECT_TRUE(TextResourceModule::FromText("\n\n\r\n", "blank")->Warnings().empty());
}

TEST(TextResourceModuleTest, AddTextMergesSeveralSources) {
  // The module keeps the name given here; the names passed to AddText belong to the sources. Later
  // sources win: string 2 becomes "zwei", while string 1 stays.
  TextResourceModule module("Tessaro 1033");
  module.AddText("[strings]\n1=one\n2=two\n", "strings.txt");
  module.AddText("[strings]\n2=zwei\n[dialog 9]\nsize=1,2\n", "dialogs.txt");
  EXPECT_EQ(module.LoadString(1), "one");
  EXPECT_EQ(module.LoadString(2), "zwei");
  EXPECT_NE(module.FindDialog(9), nullptr);
  EXPECT_EQ(module.Name(), "Tessaro 1033");
  EXPECT_EQ(module.StringIds(), (std::vector<int>{1, 2}));
}

}  // namespace
