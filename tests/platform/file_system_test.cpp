/*
 * Checks the POSIX file system on real files in a temporary folder: kind, size and write time,
 * conversion between file times and local times, deleting, creating, reading and appending.
 * Queries on a path that is missing or of the wrong kind give false or no value. The time
 * conversions run under a time zone set for the test, so their fixed expectations do not depend on
 * the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/posix/posix_file_system.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  PosixFileSystem file_system_;
};

TEST_F(FileSystemTest, TellsFilesFoldersAndMissingPaths) {
  const std::string file = folder_.WriteFile("a.txt", "x");
  const std::string sub = folder_.MakeFolder("sub");
  const std::string missing = folder_.PathOf("missing");
  // A C call would stop at the zero byte and see the existing a.txt, so such a path must be turned
  // down as a whole.
  const std::string with_nul = file + std::string(1, '\0') + "x";
  struct Case {
    std::string path;
    bool exists;
    bool directory;
  };
  const Case cases[] = {
      {file, true, false},     {sub, true, true},  {sub + "/", true, true},
      {missing, false, false}, {"", false, false}, {with_nul, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file_system_.Exists(c.path), c.exists) << c.path;
    EXPECT_EQ(file_system_.IsDirectory(c.path), c.directory) << c.path;
  }
}

TEST_F(FileSystemTest, SizeOnlyForFiles) {
  EXPECT_EQ(file_system_.Size(folder_.WriteFile("five", "12345")), 5u);
  EXPECT_EQ(file_system_.Size(folder_.WriteFile("empty")), 0u);
  // A folder has no size at all, which differs from the 0 of an empty file.
  EXPECT_EQ(file_system_.Size(folder_.MakeFolder("sub")), std::nullopt);
  EXPECT_EQ(file_system_.Size(folder_.PathOf("missing")), std::nullopt);
}

TEST_F(FileSystemTest, LastWriteTimeIsAFileTime) {
  const std::string file = folder_.WriteFile("a.txt");
  // File times count units of 100 nanoseconds, so the 4567 added here is 456.7 microseconds and
  // shows that parts finer than a millisecond survive.
  constexpr FileTime kTime = 130722591000000000 + 4567;  // 2015-03-31 07:05 UTC
  folder_.SetWriteTime("a.txt", kTime);
  EXPECT_EQ(file_system_.LastWriteTime(file), kTime);
  EXPECT_EQ(file_system_.LastWriteTime(folder_.PathOf("missing")), std::nullopt);
  EXPECT_EQ(file_system_.LastWriteLocalTime(folder_.PathOf("missing")), std::nullopt);
  // Compared with the converter and not with a fixed time, because this test runs in whatever zone
  // the machine has.
  EXPECT_EQ(file_system_.LastWriteLocalTime(file), file_system_.FileTimeToLocalTime(kTime));
}

// Sets the time zone for one test and puts the old one back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      // The text is copied because the pointer from getenv may no longer be valid after setenv.
      old_ = old;
    }
    setenv("TZ", zone, 1);
  }
  ~ZoneScope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, since an empty TZ is not the same as
      // none.
      unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> old_;
};

struct ZoneCase {
  const char* zone;
  FileTime utc;
  LocalTime local;
};

TEST_F(FileSystemTest, ConvertsFileTimesThroughTheLocalZone) {
  // POSIX zone texts count hours west of Greenwich, so "JST-9" is nine hours ahead and 00:07 UTC
  // becomes 09:07. The CET rule starts summer time on the last Sunday of March, so both of its
  // cases are two hours ahead: 10:00 becomes 12:00.
  const ZoneCase cases[] = {
      // 2013-04-05 00:07:00.123 UTC, a Friday.
      {"UTC0", 130095940201230000, {2013, 4, 5, 0, 7, 0, 123, 5}},
      {"JST-9", 130095940201230000, {2013, 4, 5, 9, 7, 0, 123, 5}},
      // 2013-07-01 10:00 UTC falls in summer time.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 130171464000000000, {2013, 7, 1, 12, 0, 0, 0, 1}},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 130095940200000000, {2013, 4, 5, 2, 7, 0, 0, 5}},
  };
  for (const auto& c : cases) {
    // Made anew in each round, so the old zone is back before the next case sets its own.
    const ZoneScope zone(c.zone);
    EXPECT_EQ(file_system_.FileTimeToLocalTime(c.utc), c.local) << c.zone;
    EXPECT_EQ(file_system_.LocalTimeToFileTime(c.local), c.utc) << c.zone;
  }
}

TEST_F(FileSystemTest, RejectsLocalTimesThatDoNotExist) {
  const ZoneScope zone("UTC0");
  // In turn: month 13, 31 April, 29 February outside a leap year, hour 24, millisecond 1000, and a
  // year before 1601, where file times begin.
  const LocalTime bad[] = {
      {2013, 13, 1, 0, 0, 0, 0, 0}, {2013, 4, 31, 0, 0, 0, 0, 0},   {2013, 2, 29, 0, 0, 0, 0, 0},
      {2013, 4, 5, 24, 0, 0, 0, 0}, {2013, 4, 5, 0, 0, 0, 1000, 0}, {1600, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const LocalTime& time : bad) {
    EXPECT_EQ(file_system_.LocalTimeToFileTime(time), std::nullopt)
        << time.year << "-" << time.month << "-" << time.day << " " << time.hour;
  }
  // 2012 is a leap year, so 29 February is accepted. The weekday given is 0 although that day was
  // a Wednesday, so the weekday is not held against the date.
  EXPECT_EQ(file_system_.LocalTimeToFileTime({2012, 2, 29, 0, 0, 0, 0, 0}),
            FileTime{129749472000000000});
}

TEST_F(FileSystemTest, DeletesFilesOnly) {
  const std::string file = folder_.WriteFile("a.txt", "x");
  const std::string sub = folder_.MakeFolder("sub");
  EXPECT_TRUE(file_system_.DeleteFile(file));
  EXPECT_FALSE(file_system_.Exists(file));
  EXPECT_FALSE(file_system_.DeleteFile(file));
  // Even an empty folder is refused, and it must still be there afterwards.
  EXPECT_FALSE(file_system_.DeleteFile(sub));
  EXPECT_TRUE(file_system_.IsDirectory(sub));
  EXPECT_FALSE(file_system_.DeleteFile(""));
}

TEST_F(FileSystemTest, CreatesOrTruncatesAnEmptyFile) {
  const std::string probe = folder_.PathOf("Tessarro.ini");
  EXPECT_TRUE(file_system_.CreateEmptyFile(probe));
  EXPECT_EQ(file_system_.Size(probe), 0u);
  const std::string full = folder_.WriteFile("full.txt", "content");
  EXPECT_TRUE(file_system_.CreateEmptyFile(full));
  EXPECT_EQ(file_system_.ReadWholeFile(full), "");
  // Missing parent folders are not created along the way.
  EXPECT_FALSE(file_system_.CreateEmptyFile(folder_.PathOf("missing/x.ini")));
  EXPECT_FALSE(file_system_.CreateEmptyFile(folder_.MakeFolder("sub")));
  EXPECT_TRUE(file_system_.IsDirectory(folder_.PathOf("sub")));
}

TEST_F(FileSystemTest, ReadsEveryByte) {
  // The length is given because the text holds a zero byte, where the plain constructor would
  // stop. Line ends and the UTF-8 mark must come back unchanged.
  const std::string bytes("A\0\xff\r\n\xef\xbb\xbfz", 9);
  EXPECT_EQ(file_system_.ReadWholeFile(folder_.WriteFile("bin", bytes)), bytes);
  EXPECT_EQ(file_system_.ReadWholeFile(folder_.WriteFile("empty")), "");
  // Long enough that a reader working in blocks of 64 KiB needs several rounds.
  const std::string large(300000, 'q');
  EXPECT_EQ(file_system_.ReadWholeFile(folder_.WriteFile("large", large)), large);
  EXPECT_EQ(file_system_.ReadWholeFile(folder_.PathOf("missing")), std::nullopt);
  EXPECT_EQ(file_system_.ReadWholeFile(folder_.MakeFolder("sub")), std::nullopt);
}

TEST_F(FileSystemTest, AppendsAndCreatesWhenMissing) {
  const std::string log = folder_.PathOf("log.htm");
  EXPECT_TRUE(file_system_.AppendBytes(log, "one"));
  // The length 4 takes in the leading zero byte, so the log ends up with 3 + 4 = 7 bytes.
  EXPECT_TRUE(file_system_.AppendBytes(log, std::string("\0two", 4)));
  // Appending nothing succeeds and leaves the contents as they are.
  EXPECT_TRUE(file_system_.AppendBytes(log, ""));
  EXPECT_EQ(file_system_.ReadWholeFile(log), std::string("one\0two", 7));
  EXPECT_FALSE(file_system_.AppendBytes(folder_.MakeFolder("sub"), "x"));
  EXPECT_FALSE(file_system_.AppendBytes(folder_.PathOf("missing/log.htm"), "x"));
}

}  // namespace
}  // namespace platform
