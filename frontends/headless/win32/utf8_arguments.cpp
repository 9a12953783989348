/*
 * Converts wide arguments to UTF-8 and builds a null-terminated pointer array over them.
 */
#include "frontends/headless/utf8_arguments.h"

#include "platform/win32/win32_text.h"

namespace headless {

Utf8Arguments::Utf8Arguments(int argc, const wchar_t* const* argv) {
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
    texts_.push_back(platform::NarrowText(argv[i]));
  }
  // A separate pass, because growing texts_ could move the strings and leave earlier pointers
  // dangling.
  for (std::string& text : texts_) {
    pointers_.push_back(text.data());
  }
  pointers_.push_back(nullptr);
}

}  // namespace headless
