/*
 * Checks how paths are joined and split, from tables in slash form that go through NativePath on
 * the input side and on the expected side wherever a separator can occur.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "tests/support/native_path.h"

namespace platform {
namespace {

using test_support::NativePath;

struct JoinCase {
  const char* folder;
  const char* name;
  const char* joined;
};

TEST(PathsTest, JoinAddsSeparatorOnlyWhenMissing) {
  const JoinCase cases[] = {
      {"/a/b", "c.txt", "/a/b/c.txt"},
      {"/a/b/", "c.txt", "/a/b/c.txt"},
      {"", "c.txt", "c.txt"},
      {"/", "c", "/c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinPath(NativePath(c.folder), c.name), NativePath(c.joined))
        << c.folder << " + " << c.name;
  }
  // ConcatPath adds no separator, so the name runs straight on from the last folder.
  EXPECT_EQ(ConcatPath(NativePath("/a/b"), "Formiva.ini"), NativePath("/a/bFormiva.ini"));
}

struct PartsCase {
  const char* path;
  const char* folder;
  const char* file;
  const char* extension;
  const char* base;
};

// Only the last dot of the file name counts: "a.prt.12" splits into "a.prt" and "12", while the
// dot in "/t.d/noext" belongs to the folder and gives no extension.
TEST(PathsTest, SplitsIntoParts) {
  const PartsCase cases[] = {
      {"/t/part.sldprt", "/t", "part.sldprt", "sldprt", "part"},
      {"/t/a.prt.12", "/t", "a.prt.12", "12", "a.prt"},
      {"/t/noext", "/t", "noext", "", "noext"},
      {"/t.d/noext", "/t.d", "noext", "", "noext"},
      {"name.igs", "", "name.igs", "igs", "name"},
      {"/t/", "/t", "", "", ""},
  };
  for (const auto& c : cases) {
    const std::string path = NativePath(c.path);
    EXPECT_EQ(FolderPart(path), NativePath(c.folder)) << path;
    EXPECT_EQ(FileNamePart(path), c.file) << path;
    EXPECT_EQ(ExtensionPart(path), c.extension) << path;
    EXPECT_EQ(BaseNamePart(path), c.base) << path;
  }
}

}  // namespace
}  // namespace platform
