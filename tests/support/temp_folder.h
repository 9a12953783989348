#pragma once

#include <string>
#include <string_view>

#include "platform/local_time.h"

namespace test_support {

// A fresh, uniquely named folder under the system's temporary folder,
// removed with everything in it when the object goes away. Helpers take
// paths relative to the folder, with "/" between parts, and report a
// failure to the running test instead of throwing.
class TempFolder {
 public:
  // Throws when no folder can be made, which fails the test that asked.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a separator at its end.
  const std::string& Path() const { return path_; }

  // The full path of a relative path inside the folder.
  std::string PathOf(std::string_view relative) const;

  // Writes a file with exactly these bytes, making missing parent folders;
  // returns its full path.
  std::string WriteFile(std::string_view relative, std::string_view bytes = {}) const;

  // Makes a folder and its missing parents; returns its full path.
  std::string MakeFolder(std::string_view relative) const;

  // Sets the modification time of a file or folder.
  void SetWriteTime(std::string_view relative, platform::FileTime time) const;

 private:
  std::string path_;
};

// The bytes of a whole file; "" when it cannot be read.
std::string ReadBytes(const std::string& path);

}  // namespace test_support
