// The profile reader on any file: no crash, and every key a plain reading of an 8-bit ASCII
// file finds is read with the value that reading gives.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/plain_ini.h"
#include "fuzz/scratch_file.h"
#include "platform/ini_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("profile_read.ini");
  fuzz::Input input(data, size);
  const std::string section = input.Text();
  const std::string key = input.Text();
  const std::string text = input.Rest();
  file.Write(text);
  platform::IniProfile profile;
  profile.GetString(file.Path(), section, key, " default ", 64);
  profile.GetInt(file.Path(), section, key, 7);

  const bool utf16 = text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE';
  if (utf16 || !fuzz::IsAscii(text))
    return 0;
  for (const fuzz::PlainKey& plain : fuzz::PlainKeys(text)) {
    // A name with outer blanks or a NUL cannot be asked for as spelt.
    if (plain.section.find('\0') != std::string::npos || plain.key.find('\0') != std::string::npos)
      continue;
    const std::string read =
        profile.GetString(file.Path(), plain.section, plain.key, "\x01missing", 1u << 20);
    if (read != plain.value)
      __builtin_trap();
  }
  return 0;
}
