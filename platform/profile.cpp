/*
 * Supplies the default Profile::Read: a reader that remembers the path and passes each reading
 * back to the profile that made it, so results follow that profile's own GetString and GetInt.
 */
#include "platform/profile.h"

namespace platform {
namespace {

// Each reading goes to the profile, so the file is read once per key.
class ReaderThroughProfile final : public ProfileReader {
 public:
  ReaderThroughProfile(Profile& profile, std::string_view path) : profile_(profile), path_(path) {}

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) const override {
    return profile_.GetString(path_, section, key, default_value, buffer_size);
  }
  std::int32_t GetInt(std::string_view section, std::string_view key,
                      std::int32_t default_value) const override {
    return profile_.GetInt(path_, section, key, default_value);
  }

 private:
  // Held by reference: the profile must outlive the readers it gives out.
  Profile& profile_;
  // An owned copy, since the view passed to Read may end before the reader does.
  std::string path_;
};

}  // namespace

std::unique_ptr<ProfileReader> Profile::Read(std::string_view path) {
  return std::make_unique<ReaderThroughProfile>(*this, path);
}

}  // namespace platform
