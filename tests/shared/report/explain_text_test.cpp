/*
 * Compares the text of an explain run with literal strings, so spacing, blank lines and section
 * order are part of what is fixed. The tests cover files with their facts, skips with their
 * reasons, facts that hold for the whole run, and the sections that drop out when they are empty.
 */
#include "shared/report/explain_text.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(ExplainTextTest, FilesInOrderWithAlignedFactsThenSkips) {
  const std::string text =
      ExplainText("tessaro",
                  {{"/job/a.igs", {{"settings", "/job/Parameter.ini"}, {"file types", "IGES"}}},
                   {"/job/b.stp", {{"settings", "/job/Parameter.ini"}}}},
                  {{"/job/c.sat", "its type (sat) is not switched on"}});
  // The first count is the sum of the others: 2 files and 1 skip make 3 arguments. The values line
  // up across files: "file types" has 10 characters, so "settings" gets 4 spaces even under b.stp,
  // which has no longer label of its own.
  EXPECT_EQ(text,
            "tessaro --explain: 3 arguments, 2 to hand over, 1 to skip. Nothing was started or "
            "written.\n"
            "\n"
            "Would hand over, in this order:\n"
            "  1. /job/a.igs\n"
            "       settings    /job/Parameter.ini\n"
            "       file types  IGES\n"
            "  2. /job/b.stp\n"
            "       settings    /job/Parameter.ini\n"
            "\n"
            "Would skip:\n"
            "  - /job/c.sat\n"
            "      its type (sat) is not switched on\n");
}

TEST(ExplainTextTest, NothingToHandOver) {
  // One argument takes the singular, and the section of files to hand over disappears instead of
  // standing empty.
  EXPECT_EQ(ExplainText("formiva", {}, {{"/x.txt", "no such file"}}),
            "formiva --explain: 1 argument, 0 to hand over, 1 to skip. Nothing was started or "
            "written.\n\nWould skip:\n  - /x.txt\n      no such file\n");
}

TEST(ExplainTextTest, FactsOfTheWholeRunComeFirst) {
  const std::string text =
      ExplainText("tessaro", {{"/job/a.igs", {}}}, {},
                  {{"target folder", "/job"}, {"material table", "/job/Material.txt"}});
  EXPECT_NE(text.find("\nBefore the run:\n"
                      "  target folder   /job\n"
                      "  material table  /job/Material.txt\n"
                      "\nWould hand over, in this order:\n"
                      "  1. /job/a.igs\n"),
            std::string::npos)
      << text;
}

TEST(ExplainTextTest, JoinedOrNone) {
  EXPECT_EQ(JoinedOrNone({}), "none");
  EXPECT_EQ(JoinedOrNone({"IGES", "STEP"}), "IGES, STEP");
}

}  // namespace
}  // namespace report
