#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz {

// The temporary folder: TMPDIR when set (scripts/fuzz points it at memory, since the code under
// test syncs every write to the disk), else /tmp.
inline std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// One file of the fuzz process's own in the temporary folder, for targets whose code under
// test reads and writes paths.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view name)
      : path_(TemporaryFolder() + "/tf_fuzz_" + std::to_string(::getpid()) + "_" +
              std::string(name)) {}
  ~ScratchFile() { std::remove(path_.c_str()); }

  const std::string& Path() const { return path_; }

  void Write(std::string_view bytes) const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

}  // namespace fuzz
