// The product configuration and the registry stand-in's file on any text: no crash; a value
// written to the user file reads back, the write changes nothing it does not own, and a name
// with a line break is refused without touching the file.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"
#include "platform/file_registry.h"
#include "platform/product_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile user_file("user-registry.ini");
  fuzz::Input input(data, size);
  const std::string key_path = input.Text();
  const std::string value_name = input.Text();
  const std::uint8_t number = input.Byte();
  const std::string text = input.Rest();

  const platform::ProductConfig config = platform::ParseProductConfig(text);
  config.ProductKeyValue(value_name);
  platform::FileRegistry registry(config, user_file.Path());
  registry.ReadLocalMachineString(config.product_key, value_name);

  user_file.Write(text);
  const bool written = registry.WriteCurrentUserDword(key_path, value_name, number);
  const std::string after = user_file.Read();
  const bool breaks =
      (key_path + value_name).find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
  if (breaks && (written || after != text))
    __builtin_trap();
  if (!written && after != text)
    __builtin_trap();
  if (written && registry.ReadCurrentUserDword(key_path, value_name) != number)
    __builtin_trap();
  return 0;
}
