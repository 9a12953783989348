#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One profile (INI) file read once, for callers that take several values from it (the
// product configuration, the registry stand-in's file). It reads with the same rules as the
// profile port: first block of a section, first key of a name, names without regard to
// case, one pair of quotes removed, UTF-16LE after its byte-order mark; values arrive as
// valid UTF-8.
class ProfileText {
 public:
  static ProfileText FromBytes(std::string_view bytes);

  // The file's text; nothing when it is missing, not a regular file, unreadable or larger
  // than max_bytes.
  static std::optional<ProfileText> ReadFile(const std::string& path, std::size_t max_bytes);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The key lines of the section's first block in file order: the name as spelt there and
  // the value as Value gives it.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

 private:
  bool utf16_ = false;
  std::string bytes_;
  std::u16string units_;
};

}  // namespace platform
