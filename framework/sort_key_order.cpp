#include "framework/sort_key_order.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/parallel_parts.h"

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
      if (depth >= kHeadBytes) {
        continue;
      }
      if (count <= kSmallRange) {
        std::stable_sort(rows, rows + count, [this, offset](const KeyedRow& a, const KeyedRow& b) {
          return Less(a, b, offset);
        });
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

// Large lists on several threads: the rows split into key ranges by splitters taken from a
// sample, each range gathered in the order the rows came (so equal keys, which always share a
// range, keep it) and then sorted on its own.
void SortInRanges(const KeyOrder& order, std::vector<KeyedRow>& rows,
                  std::vector<KeyedRow>& scratch, std::size_t parts) {
  const std::size_t count = rows.size();
  const std::size_t ranges = parts * 4;
  constexpr std::size_t kSamplesPerRange = 32;
  const auto less = [&order](const KeyedRow& a, const KeyedRow& b) { return order.Less(a, b); };
  std::vector<KeyedRow> samples;
  const std::size_t sample_count = std::min(count, ranges * kSamplesPerRange);
  samples.reserve(sample_count);
  for (std::size_t i = 0; i < sample_count; ++i) {
    samples.push_back(rows[i * count / sample_count]);
  }
  std::sort(samples.begin(), samples.end(), less);
  std::vector<KeyedRow> splitters;
  for (std::size_t range = 1; range < ranges; ++range) {
    splitters.push_back(samples[range * sample_count / ranges]);
  }
  // A row's range: how many splitters are at or below its key.
  std::vector<std::uint16_t> range_of(count);
  std::vector<std::vector<std::size_t>> counts(parts, std::vector<std::size_t>(ranges, 0));
  platform::RunInParts(count, parts, [&](std::size_t begin, std::size_t end, std::size_t part) {
    for (std::size_t i = begin; i < end; ++i) {
      const auto range = static_cast<std::uint16_t>(
          std::upper_bound(splitters.begin(), splitters.end(), rows[i], less) - splitters.begin());
      range_of[i] = range;
      ++counts[part][range];
    }
  });
  std::vector<std::size_t> range_starts(ranges + 1, 0);
  std::vector<std::vector<std::size_t>> next(parts, std::vector<std::size_t>(ranges, 0));
  std::size_t at = 0;
  for (std::size_t range = 0; range < ranges; ++range) {
    range_starts[range] = at;
    for (std::size_t part = 0; part < parts; ++part) {
      next[part][range] = at;
      at += counts[part][range];
    }
  }
  range_starts[ranges] = at;
  platform::RunInParts(count, parts, [&](std::size_t begin, std::size_t end, std::size_t part) {
    for (std::size_t i = begin; i < end; ++i) {
      scratch[next[part][range_of[i]]++] = rows[i];
    }
  });
  // Each thread takes the next range still unsorted.
  std::atomic<std::size_t> next_range{0};
  platform::RunInParts(parts, parts, [&](std::size_t, std::size_t, std::size_t) {
    for (std::size_t range = next_range++; range < ranges; range = next_range++) {
      const std::size_t start = range_starts[range];
      const std::size_t size = range_starts[range + 1] - start;
      if (size > 1) {
        order.Sort(scratch.data() + start, rows.data() + start, size, 0, 0);
      }
    }
  });
  rows.swap(scratch);
}

}  // namespace

std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first) {
  const KeyOrder order(keys, ends);
  const std::size_t count = ends.size();
  constexpr std::size_t kRowsPerPart = 8192;
  const std::size_t parts = platform::ParallelParts(count, kRowsPerPart);
  // Every step keeps equal keys in the order they start in.
  std::vector<KeyedRow> rows(count);
  platform::RunInParts(count, parts, [&](std::size_t begin, std::size_t end, std::size_t) {
    for (std::size_t i = begin; i < end; ++i) {
      const auto position = static_cast<std::uint32_t>(ties_later_first ? count - 1 - i : i);
      const std::string_view key = order.KeyOf(position);
      rows[i] = {BigEndianBytes(key, 0), BigEndianBytes(key, 8), position};
    }
  });
  std::vector<KeyedRow> scratch(count);
  if (parts > 1) {
    SortInRanges(order, rows, scratch, parts);
  } else {
    order.Sort(rows.data(), scratch.data(), count, 0, 0);
  }
  std::vector<std::uint32_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = rows[i].position;
  }
  return positions;
}

}  // namespace framework
