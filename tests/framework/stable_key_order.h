#pragma once

// The order SortKeyOrder must give, by a plain stable sort of the keys, and the keys in one
// buffer as SortKeyOrder takes them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace framework::key_order_testing {

inline std::vector<std::uint32_t> StableKeyOrder(const std::vector<std::string>& keys,
                                                 bool ties_later_first) {
  std::vector<std::uint32_t> positions(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    positions[i] = static_cast<std::uint32_t>(ties_later_first ? keys.size() - 1 - i : i);
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return positions;
}

struct KeyBuffer {
  std::string keys;
  std::vector<std::size_t> ends;
};

inline KeyBuffer InOneBuffer(const std::vector<std::string>& keys) {
  KeyBuffer buffer;
  for (const std::string& key : keys) {
    buffer.keys += key;
    buffer.ends.push_back(buffer.keys.size());
  }
  return buffer;
}

}  // namespace framework::key_order_testing
