/*
 * Checks the rules of the collection on plain values, without creating a file or folder. Type
 * switches become an ExtensionList, whose entries and versioned flags belong together by index;
 * that list then decides on requested paths. The remaining tests cover number texts, the filter on
 * file names and the date text of a record. Most are tables of inputs with the expected answer,
 * and SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/number_text.h"
#include "unfold/engine/target_filter.h"

namespace {

// A list as the built-in file types give it: one false flag for each entry, because the comparison
// covers the flags as well.
ExtensionList Plain(std::vector<std::string> entries) {
  return {entries, std::vector<bool>(entries.size(), false)};
}

// The order matters beyond this test, as the collector returns its records pattern by pattern. The
// 11 built-in extensions are not versioned; the three user entries are, even "ipt" without ".*",
// and so is the "*" that sub_folder puts at the end.
TEST(ExtensionListTest, EntriesFollowTheFileTypesInTheirFixedOrder) {
  FileTypeSwitches all;
  all.iges = all.step = all.acis = all.parasolid = true;
  all.solid_works_part = all.solid_works_assem = all.user_define = all.sub_folder = true;
  all.user_define_ext = "ipt;par;prt.*";
  const std::optional<ExtensionList> list = BuildExtensionList(all);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries,
            (std::vector<std::string>{"igs", "iges", "stp", "step", "sat", "x_t", "x_b", "xmt_txt",
                                      "xmt_bin", "sldprt", "sldasm", "ipt", "par", "prt.*", "*"}));
  EXPECT_EQ(list->versioned,
            (std::vector<bool>{false, false, false, false, false, false, false, false, false, false,
                               false, true, true, true, true}));
}

// Only semicolons separate, so "a b" stays one entry. A lone ";" gives a valid list without
// entries, unlike an empty text, which gives no list.
TEST(ExtensionListTest, UserExtensionsSkipEmptyPieces) {
  const struct {
    const char* text;
    std::vector<std::string> entries;
  } cases[] = {
      {";ipt;;", {"ipt"}},
      {"ipt;;prt.*;", {"ipt", "prt.*"}},
      {";", {}},
      {"a b;c", {"a b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FileTypeSwitches switches;
    switches.user_define = true;
    switches.user_define_ext = c.text;
    const std::optional<ExtensionList> list = BuildExtensionList(switches);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entries, c.entries);
    EXPECT_EQ(list->versioned, std::vector<bool>(c.entries.size(), true));
  }
}

TEST(ExtensionListTest, EmptyUserExtensionsFailTheWholeList) {
  FileTypeSwitches switches;
  switches.iges = true;
  switches.user_define = true;
  // The IGES switch alone would give a list, but the missing user text voids it as well. With
  // user_define off, the same text is not looked at.
  EXPECT_EQ(BuildExtensionList(switches), std::nullopt);
  switches.user_define = false;
  EXPECT_EQ(BuildExtensionList(switches), Plain({"igs", "iges"}));
}

// "a.prt.x" is kept here, although a collection asks for a number after "prt". Something must
// still follow, so "a.prt" fails. Only the file name counts, not the dot in "/t.igs/a", and
// "sldprt" does not pass for "prt".
TEST(ExtensionListTest, RequestedPathsMatchByExtensionWithoutVersionTest) {
  const ExtensionList list{{"igs", "prt.*", "*", "x*"}, {false, true, true, true}};
  const struct {
    const char* path;
    bool kept;
  } cases[] = {
      {"/t/a.IGS", true},  {"/t/a.prt.3", true},   {"/t/a.prt.x", true},
      {"/t/a.prt", false}, {"/t/a.stp", false},    {"/t/a", false},
      {"/t.igs/a", false}, {"/t/b.sldprt", false}, {"/t/c.igs.1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RequestedPathMatches(c.path, list), c.kept);
  }
  // The "*" that sub_folder adds does not let a requested file through by itself.
  EXPECT_FALSE(RequestedPathMatches("/t/anything.txt", {{"*"}, {true}}));
}

// The test is on characters, not on a value: an empty text, a lone point and "1.2.3" pass. A minus
// is accepted only in first place and only when allowed; a plus or a space is refused.
TEST(NumberTextTest, DigitsAndPointsWithAnOptionalLeadingMinus) {
  const struct {
    const char* text;
    bool allow_minus;
    bool expected;
  } cases[] = {
      {"", false, true},    {"12", false, true},  {"1.2.3", false, true}, {".", false, true},
      {"x1", false, false}, {"1 ", false, false}, {"-1", false, false},   {"-1", true, true},
      {"1-", true, false},  {"--1", true, false}, {"+1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNumberText(c.text, c.allow_minus), c.expected);
  }
}

// A semicolon ends a piece, so "abc;" is one piece, while ";abc" and "abc;;" also hold an empty
// one. An empty piece is found in every name: with ";abc" kInclude takes "other.igs", and with
// ";OLD" kExclude drops "new.igs". An empty value has no pieces and lets the name pass in both
// modes.
TEST(TargetFilterTest, PiecesDecideByModeIgnoringCase) {
  const struct {
    TargetMode mode;
    const char* value;
    const char* name;
    bool expected;
  } cases[] = {
      {TargetMode::kAll, "abc", "xabcy.igs", true},
      {TargetMode::kExclude, "abc;", "XABCY.igs", false},
      {TargetMode::kExclude, "abc;", "other.igs", true},
      {TargetMode::kInclude, "abc;", "XabcY.igs", true},
      {TargetMode::kInclude, "abc;", "other.igs", false},
      {TargetMode::kInclude, ";abc", "other.igs", true},
      {TargetMode::kExclude, ";OLD", "new.igs", false},
      {TargetMode::kExclude, "TEMP;OLD", "a_old.igs", false},
      {TargetMode::kExclude, "TEMP;OLD", "a_Temp.igs", false},
      {TargetMode::kExclude, "TEMP;OLD", "a.igs", true},
      {TargetMode::kInclude, "TEMP;OLD", "a.igs", false},
      {TargetMode::kInclude, "", "a.igs", true},
      {TargetMode::kExclude, "", "a.igs", true},
      {TargetMode::kInclude, "abc;;", "other.igs", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.name);
    EXPECT_EQ(MatchesTargetFilter(c.name, c.mode, c.value), c.expected);
  }
}

TEST(FolderDispDateTextTest, YearMonthDayWithTwoDigitsExceptTheHour) {
  EXPECT_EQ(FolderDispDateText({2013, 4, 5, 9, 7}), "2013/04/05 9:07");
  EXPECT_EQ(FolderDispDateText({2026, 12, 31, 23, 59}), "2026/12/31 23:59");
  EXPECT_EQ(FolderDispDateText({2001, 1, 1, 0, 0}), "2001/01/01 0:00");
}

}  // namespace
