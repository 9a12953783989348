/*
 * Gives a test a folder of its own on the disk and clears it away afterwards. The constructor
 * makes the folder and keeps its path as text; the helpers build full paths from it with PathOf
 * and report trouble through ADD_FAILURE, so the test runs on and still gets a path back. The
 * destructor first restores access rights and then deletes the tree.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/path_text.h"
#include "tests/support/write_time.h"

namespace test_support {
namespace fs = std::filesystem;

namespace {

// Gives back the owner's rights everywhere below, so that a test that took
// them away still leaves nothing behind.
void MakeRemovable(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // Links are left alone, since changing permissions through one would alter its target, which may
  // lie outside the folder.
  if (error || fs::is_symlink(status)) {
    return;
  }
  // The rights are added before the folder is listed, because one without read and search rights
  // could not be opened below.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  if (!fs::is_directory(status)) {
    return;
  }
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    MakeRemovable(it->path());
  }
}

}  // namespace

TempFolder::TempFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    throw std::runtime_error("no temporary folder: " + error.message());
  }
  std::random_device seed;
  // The clock is mixed in so that equal values from random_device can still lead to different
  // names.
  std::mt19937_64 random(seed() ^ static_cast<std::uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("tf-test-" + std::to_string(random()));
    // For a name that already exists this returns false, so a folder left by someone else is never
    // adopted; the next number is tried instead.
    if (fs::create_directory(candidate, error)) {
      path_ = platform::TextFromPath(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder under " + base.string());
}

TempFolder::~TempFolder() {
  // Must come before remove_all, which cannot empty a folder whose write right a test took away.
  // Errors of the removal are dropped, as a destructor must not throw.
  MakeRemovable(platform::PathFromText(path_));
  std::error_code error;
  fs::remove_all(platform::PathFromText(path_), error);
}

std::string TempFolder::PathOf(std::string_view relative) const {
  // With this platform's separator between all parts, as the programs write paths.
  return platform::TextFromPath(
      (platform::PathFromText(path_) / platform::PathFromText(relative)).make_preferred());
}

std::string TempFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
  const fs::path path = platform::PathFromText(PathOf(relative));
  std::error_code error;
  // The error is not looked at here: without the parent folder the file does not open, and the
  // check of the stream below reports it.
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, so that a failure to write out buffered bytes is noticed too.
  out.close();
  if (!out) {
    ADD_FAILURE() << "cannot write " << path;
  }
  return platform::TextFromPath(path);
}

std::string TempFolder::MakeFolder(std::string_view relative) const {
  const fs::path path = platform::PathFromText(PathOf(relative));
  std::error_code error;
  fs::create_directories(path, error);
  // A folder that already exists is no error, so the same one may be asked for repeatedly.
  if (error || !fs::is_directory(path)) {
    ADD_FAILURE() << "cannot make folder " << path << ": " << error.message();
  }
  return platform::TextFromPath(path);
}

void TempFolder::SetWriteTime(std::string_view relative, platform::FileTime time) const {
  std::string error;
  if (!SetWriteTimeOf(PathOf(relative), time, error)) {
    ADD_FAILURE() << "cannot set the time of " << relative << ": " << error;
  }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
