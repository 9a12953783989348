#include "framework/sort_key_order.h"

#include <algorithm>
#include <array>
#include <bit>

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

  // Whole keys; a stable sort keeps the rows of equal keys as they came.
  bool Less(const KeyedRow& a, const KeyedRow& b) const {
    if (a.high != b.high) {
      return a.high < b.high;
    }
    if (a.low != b.low) {
      return a.low < b.low;
    }
    return KeyOf(a.position) < KeyOf(b.position);
  }

  // Sorts rows [0, count) whose keys agree before `offset` + `depth`, with heads holding their
  // key bytes from `offset`, through `scratch` of the same size.
  void Sort(KeyedRow* rows, KeyedRow* scratch, std::size_t count, int depth,
            std::size_t offset) const {
    for (;;) {
      if (count <= kSmallRange) {
        std::stable_sort(rows, rows + count,
                         [this](const KeyedRow& a, const KeyedRow& b) { return Less(a, b); });
        return;
      }
      if (depth >= kHeadBytes) {
        // Keys alike in all the bytes the heads hold (a long common beginning, or equal keys):
        // the next bytes into the heads.
        offset += kHeadBytes;
        depth = 0;
        bool longer = false;
        for (std::size_t i = 0; i < count; ++i) {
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
      if (depth < kHeadBytes) {
        break;
      }
    }
    std::array<std::size_t, 256> counts{};
    for (std::size_t i = 0; i < count; ++i) {
      ++counts[DigitAt(rows[i], depth)];
    }
    std::array<std::size_t, 256> starts{};
    std::size_t start = 0;
    for (std::size_t digit = 0; digit < counts.size(); ++digit) {
      starts[digit] = start;
      start += counts[digit];
    }
    std::array<std::size_t, 256> next = starts;
    for (std::size_t i = 0; i < count; ++i) {
      scratch[next[DigitAt(rows[i], depth)]++] = rows[i];
    }
    std::copy(scratch, scratch + count, rows);
    for (std::size_t digit = 0; digit < counts.size(); ++digit) {
      if (counts[digit] > 1) {
        Sort(rows + starts[digit], scratch + starts[digit], counts[digit], depth + 1, offset);
      }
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
