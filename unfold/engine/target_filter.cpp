/*
 * Tests a file name against the ";"-separated fragments by plain substring search. Both texts are
 * upper-cased first and the value is cut afterwards, so the pieces need no case handling of their
 * own.
 */
#include "unfold/engine/target_filter.h"

#include <string>
#include <vector>

#include "platform/collation.h"

namespace {

// The pieces between ";"; a last piece that is empty is not one.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) {
      // The text ";" alone gives one empty piece, from before the separator.
      if (start < text.size()) {
        pieces.push_back(text.substr(start));
      }
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

bool MatchesTargetFilter(std::string_view file_name, TargetMode mode,
                         std::string_view target_value) {
  if (mode == TargetMode::kAll) {
    return true;
  }
  const std::string name = platform::ToUpper(file_name);
  const std::string value = platform::ToUpper(target_value);
  if (value.empty()) {
    return true;
  }
  bool found = false;
  // The pieces are views into value, which must stay unchanged during the loop.
  for (const std::string_view piece : Pieces(value)) {
    if (name.find(piece) != std::string::npos) {
      found = true;
      break;
    }
  }
  return mode == TargetMode::kInclude ? found : !found;
}
