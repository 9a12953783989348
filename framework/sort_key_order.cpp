#include "framework/sort_key_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace framework {
namespace {

constexpr int kHeadBytes = 16;
// Below this many rows a comparison sort costs less than another digit.
constexpr std::size_t kSmallRange = 48;

// One row: the first 16 bytes of its key as two big-endian numbers (zeros past the key's end)
// and its position.
struct KeyedRow {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::uint32_t position = 0;
};

std::uint64_t BigEndianBytes(std::string_view key, std::size_t from) {
  std::uint64_t value = 0;
  if (from + 8 <= key.size()) {
    std::memcpy(&value, key.data() + from, 8);
    if constexpr (std::endian::native == std::endian::little) {
      value = __builtin_bswap64(value);
    }
    return value;
  }
  for (std::size_t offset = 0; offset < 8; ++offset) {
    value <<= 8;
    if (from + offset < key.size()) {
      value |= static_cast<unsigned char>(key[from + offset]);
    }
  }
  return value;
}

unsigned DigitAt(const KeyedRow& row, int depth) {
  const std::uint64_t half = depth < 8 ? row.high : row.low;
  return static_cast<unsigned>((half >> (56 - 8 * (depth % 8))) & 0xFFu);
}

class KeyOrder {
 public:
  KeyOrder(std::string_view keys, const std::vector<std::size_t>& ends)
      : keys_(keys), ends_(ends) {}

  std::string_view KeyOf(std::uint32_t position) const {
    const std::size_t start = position == 0 ? 0 : ends_[position - 1];
    return keys_.substr(start, ends_[position] - start);
  }

  // Whole keys, of which the heads hold the bytes from `offset` on and the bytes before are
  // alike; a stable sort keeps the rows of equal keys as they came.
  bool Less(const KeyedRow& a, const KeyedRow& b, std::size_t offset = 0) const {
    if (a.high != b.high) {
      return a.high < b.high;
    }
    if (a.low != b.low) {
      return a.low < b.low;
    }
    const std::string_view key_a = KeyOf(a.position);
    const std::string_view key_b = KeyOf(b.position);
    const std::size_t skip = std::min({offset + kHeadBytes, key_a.size(), key_b.size()});
    return key_a.substr(skip) < key_b.substr(skip);
  }

  // Sorts rows [0, count) whose keys agree before `offset` + `depth`, with heads holding their
  // key bytes from `offset`, through `scratch` of the same size.
  void Sort(KeyedRow* rows, KeyedRow* scratch, std::size_t count, int depth,
            std::size_t offset) const {
    for (;;) {
      if (depth >= kHeadBytes) {
        // Keys alike in all the bytes the heads hold (a long common beginning, or equal keys):
        // the next bytes into the heads, so that comparisons need not read whole keys.
        offset += kHeadBytes;
        depth = 0;
        bool longer = false;
        // The keys lie anywhere in the buffer: each is asked for a few rows ahead.
        constexpr std::size_t kAhead = 4;
        for (std::size_t i = 0; i < std::min(count, kAhead); ++i) {
          __builtin_prefetch(KeyOf(rows[i].position).data() + offset);
        }
        for (std::size_t i = 0; i < count; ++i) {
          if (i + kAhead < count) {
            __builtin_prefetch(KeyOf(rows[i + kAhead].position).data() + offset);
          }
          const std::string_view key = KeyOf(rows[i].position);
          rows[i].high = BigEndianBytes(key, offset);
          rows[i].low = BigEndianBytes(key, offset + 8);
          longer = longer || key.size() > offset;
        }
        if (!longer) {
          // Alike to their ends, zeros included: a shorter key is the beginning of a longer.
          std::stable_sort(rows, rows + count, [this](const KeyedRow& a, const KeyedRow& b) {
            return KeyOf(a.position).size() < KeyOf(b.position).size();
          });
          return;
        }
      }
      // The bytes all rows share (a common beginning of their texts) order nothing: go on at
      // the first one in which they differ.
      std::uint64_t high_differs = 0;
      std::uint64_t low_differs = 0;
      for (std::size_t i = 1; i < count; ++i) {
        high_differs |= rows[i].high ^ rows[0].high;
        low_differs |= rows[i].low ^ rows[0].low;
      }
      int shared = kHeadBytes;
      if (high_differs != 0) {
        shared = std::countl_zero(high_differs) / 8;
      } else if (low_differs != 0) {
        shared = 8 + std::countl_zero(low_differs) / 8;
      }
      depth = std::max(depth, shared);
      if (depth >= kHeadBytes) {
        continue;
      }
      if (count <= kSmallRange) {
        // Inserting in turn keeps equal keys in order and needs no buffer.
        for (std::size_t i = 1; i < count; ++i) {
          const KeyedRow row = rows[i];
          std::size_t at = i;
          while (at > 0 && Less(row, rows[at - 1], offset)) {
            rows[at] = rows[at - 1];
            --at;
          }
          rows[at] = row;
        }
        return;
      }
      break;
    }
    // One digit: the rows counted by their byte at `depth`, only the range of bytes that occur
    // walked (a few digits or letters where names differ), the rows gathered in that order.
    std::array<std::uint32_t, 256> counts{};
    unsigned lowest = 255;
    unsigned highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned digit = DigitAt(rows[i], depth);
      ++counts[digit];
      lowest = std::min(lowest, digit);
      highest = std::max(highest, digit);
    }
    std::array<std::uint32_t, 256> next;
    std::uint32_t start = 0;
    for (unsigned digit = lowest; digit <= highest; ++digit) {
      next[digit] = start;
      start += counts[digit];
    }
    for (std::size_t i = 0; i < count; ++i) {
      scratch[next[DigitAt(rows[i], depth)]++] = rows[i];
    }
    std::copy(scratch, scratch + count, rows);
    start = 0;
    for (unsigned digit = lowest; digit <= highest; ++digit) {
      if (counts[digit] > 1) {
        Sort(rows + start, scratch + start, counts[digit], depth + 1, offset);
      }
      start += counts[digit];
    }
  }

 private:
  std::string_view keys_;
  const std::vector<std::size_t>& ends_;
};

}  // namespace

std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first) {
  const KeyOrder order(keys, ends);
  const std::size_t count = ends.size();
  // Every step keeps equal keys in the order they start in.
  std::vector<KeyedRow> rows(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto position = static_cast<std::uint32_t>(ties_later_first ? count - 1 - i : i);
    const std::string_view key = order.KeyOf(position);
    rows[i] = {BigEndianBytes(key, 0), BigEndianBytes(key, 8), position};
  }
  std::vector<KeyedRow> scratch(count);
  order.Sort(rows.data(), scratch.data(), count, 0, 0);
  std::vector<std::uint32_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = rows[i].position;
  }
  return positions;
}

}  // namespace framework
