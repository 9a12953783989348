// The resource text parser on any text: no crash, and every line it cannot read is reported
// with a line number inside the text.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "framework/text_resource_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto module = framework::TextResourceModule::FromText(text, "fuzz");
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto& warning : module->Warnings()) {
    if (warning.line < 1 || warning.line > lines)
      __builtin_trap();
  }
  for (const int id : module->StringIds())
    module->LoadString(id);
  for (const int id : module->DialogIds())
    module->FindDialog(id);
  return 0;
}
