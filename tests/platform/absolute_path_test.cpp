/*
 * Checks that a relative path is joined to the working folder, that "." , ".." and doubled
 * separators are folded away, and that the empty path is left alone. The expected values are
 * worked out on the spot, so the tests hold in whatever folder they run.
 */
#include "platform/absolute_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/native_path.h"

namespace {

// The folding is done on the text alone, so the files need not exist: from /w/t, "../a.igs" gives
// /w/a.igs.
std::string InWorkingFolder(const std::string& relative) {
  return (std::filesystem::current_path() / relative).lexically_normal().string();
}

TEST(AbsolutePathTest, RelativePathsAreTakenFromTheWorkingFolder) {
  EXPECT_EQ(platform::AbsolutePath("parts/a.igs"), InWorkingFolder("parts/a.igs"));
  EXPECT_EQ(platform::AbsolutePath("./a.igs"), InWorkingFolder("a.igs"));
  EXPECT_EQ(platform::AbsolutePath("../a.igs"), InWorkingFolder("../a.igs"));
}

TEST(AbsolutePathTest, AbsolutePathsAreOnlyTidied) {
  using test_support::RootedPath;
  EXPECT_EQ(platform::AbsolutePath(RootedPath("job/x/../a.igs")), RootedPath("job/a.igs"));
  EXPECT_EQ(platform::AbsolutePath(RootedPath("job//a.igs")), RootedPath("job/a.igs"));
  EXPECT_EQ(platform::AbsolutePath(RootedPath("job/a.igs")), RootedPath("job/a.igs"));
}

TEST(AbsolutePathTest, TheEmptyPathStaysEmpty) {
  EXPECT_EQ(platform::AbsolutePath(""), "");
}

}  // namespace
