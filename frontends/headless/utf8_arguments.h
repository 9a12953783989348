#pragma once

#include <string>
#include <vector>

namespace headless {

// The command line of a wide entry point (wmain on Windows) as the UTF-8 argv the rest of the
// program reads: converted once, at the edge.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, const wchar_t* const* argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int Count() const { return static_cast<int>(texts_.size()); }
  // argv as main gets it, ending in a null pointer; the parser may reorder it.
  char** Argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace headless
