#include "platform/paths.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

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
    EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
  }
  EXPECT_EQ(ConcatPath("/a/b", "Formiva.ini"), "/a/bFormiva.ini");
}

struct PartsCase {
  const char* path;
  const char* folder;
  const char* file;
  const char* extension;
  const char* base;
};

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
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.file) << c.path;
    EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(BaseNamePart(c.path), c.base) << c.path;
  }
}

}  // namespace
}  // namespace platform
