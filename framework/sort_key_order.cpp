#include "framework/sort_key_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#include "framework/work_sharing.h"

namespace framework {
namespace {

constexpr int kHeadBytes = 16;
// Below this many rows a comparison sort costs less than another digit.
constexpr std::size_t kSmallRange = 48;

// One row: the first 16 bytes of its key as two big-endian numbers (zeros past the key's end)
// and its position. Left unset when made, as a large list's rows are written before they are
// read.
struct KeyedRow {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t position;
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

  std::size_t Count() const { return ends_.size(); }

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

// The first 16 key bytes from `offset` of the rows [begin, end) in the order their ties keep
// (position i, or count - 1 - i when ties go later row first): the smallest and largest.
std::pair<std::pair<std::uint64_t, std::uint64_t>, std::pair<std::uint64_t, std::uint64_t>>
MakeHeads(const KeyOrder& order, KeyedRow* rows, std::size_t begin, std::size_t end,
          std::size_t offset, bool ties_later_first) {
  std::pair<std::uint64_t, std::uint64_t> smallest{~0ull, ~0ull};
  std::pair<std::uint64_t, std::uint64_t> largest{0, 0};
  const std::size_t count = order.Count();
  for (std::size_t i = begin; i < end; ++i) {
    const auto position = static_cast<std::uint32_t>(ties_later_first ? count - 1 - i : i);
    const std::string_view key = order.KeyOf(position);
    rows[i] = {BigEndianBytes(key, offset), BigEndianBytes(key, offset + 8), position};
    const std::pair head{rows[i].high, rows[i].low};
    smallest = std::min(smallest, head);
    largest = std::max(largest, head);
  }
  return {smallest, largest};
}

}  // namespace

std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first) {
  const KeyOrder order(keys, ends);
  const std::size_t count = ends.size();
  // Every step keeps equal keys in the order they start in.
  std::vector<KeyedRow> rows(count);
  MakeHeads(order, rows.data(), 0, count, 0, ties_later_first);
  std::vector<KeyedRow> scratch(count);
  order.Sort(rows.data(), scratch.data(), count, 0, 0);
  std::vector<std::uint32_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = rows[i].position;
  }
  return positions;
}

std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first, WorkSharing& sharing) {
  const std::size_t count = ends.size();
  const std::size_t threads = sharing.Threads();
  if (count < kSharedSortRows || threads == 1) {
    return SortKeyOrder(keys, ends, ties_later_first);
  }
  const KeyOrder order(keys, ends);
  // Ranges of rows, two per thread, so that a thread that starts late finds work.
  const std::size_t parts = threads * 2;
  const auto begin_of = [&](std::size_t part) { return count * part / parts; };
  const auto rows = std::make_unique_for_overwrite<KeyedRow[]>(count);
  const auto scratch = std::make_unique_for_overwrite<KeyedRow[]>(count);

  // The heads; where they are all alike (the keys share their first 16 bytes, as paths below
  // one folder do), again from the first byte in which some keys differ.
  using Head = std::pair<std::uint64_t, std::uint64_t>;
  const auto heads_differ = [&](std::size_t offset) {
    std::vector<std::pair<Head, Head>> bounds(parts);
    sharing.Run(parts, [&](std::size_t part) {
      bounds[part] = MakeHeads(order, rows.get(), begin_of(part), begin_of(part + 1), offset,
                               ties_later_first);
    });
    Head smallest = bounds[0].first;
    Head largest = bounds[0].second;
    for (const auto& [part_smallest, part_largest] : bounds) {
      smallest = std::min(smallest, part_smallest);
      largest = std::max(largest, part_largest);
    }
    return smallest != largest;
  };
  std::size_t offset = 0;
  if (!heads_differ(0)) {
    const std::string_view first = order.KeyOf(0);
    std::vector<std::size_t> shared(parts, first.size());
    sharing.Run(parts, [&](std::size_t part) {
      std::size_t length = shared[part];
      for (std::size_t i = begin_of(part); i < begin_of(part + 1); ++i) {
        const std::string_view key = order.KeyOf(static_cast<std::uint32_t>(i));
        const std::size_t limit = std::min(length, key.size());
        length = static_cast<std::size_t>(
            std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(limit),
                          key.begin())
                .first -
            first.begin());
      }
      shared[part] = length;
    });
    offset = *std::min_element(shared.begin(), shared.end());
    if (offset > 0) {
      heads_differ(offset);
    }
  }

  // Ranges of heads, from a sample of the rows: a row's range is the number of bounds at or
  // below its head, so that rows of equal heads share a range and the ranges follow the order.
  const std::size_t ranges = std::min<std::size_t>(threads * 4, 256);
  constexpr std::size_t kSamplesPerRange = 8;
  std::vector<Head> bounds;
  bounds.reserve(ranges * kSamplesPerRange);
  for (std::size_t sample = 0; sample < ranges * kSamplesPerRange; ++sample) {
    const KeyedRow& row = rows[(2 * sample + 1) * count / (2 * ranges * kSamplesPerRange)];
    bounds.emplace_back(row.high, row.low);
  }
  std::sort(bounds.begin(), bounds.end());
  for (std::size_t range = 1; range < ranges; ++range) {
    bounds[range - 1] = bounds[range * kSamplesPerRange];
  }
  bounds.resize(ranges - 1);
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  const std::size_t used_ranges = bounds.size() + 1;

  // Each part counts its rows per range, then writes them at their places, in their order.
  const auto range_of_row = std::make_unique_for_overwrite<std::uint8_t[]>(count);
  std::vector<std::uint32_t> places(parts * used_ranges, 0);
  sharing.Run(parts, [&](std::size_t part) {
    std::uint32_t* const counts = places.data() + part * used_ranges;
    for (std::size_t i = begin_of(part); i < begin_of(part + 1); ++i) {
      const auto range = static_cast<std::uint8_t>(
          std::upper_bound(bounds.begin(), bounds.end(), Head{rows[i].high, rows[i].low}) -
          bounds.begin());
      range_of_row[i] = range;
      ++counts[range];
    }
  });
  std::vector<std::uint32_t> range_starts(used_ranges + 1, 0);
  std::uint32_t place = 0;
  for (std::size_t range = 0; range < used_ranges; ++range) {
    range_starts[range] = place;
    for (std::size_t part = 0; part < parts; ++part) {
      place += std::exchange(places[part * used_ranges + range], place);
    }
  }
  range_starts[used_ranges] = place;
  sharing.Run(parts, [&](std::size_t part) {
    std::uint32_t* const next = places.data() + part * used_ranges;
    for (std::size_t i = begin_of(part); i < begin_of(part + 1); ++i) {
      scratch[next[range_of_row[i]]++] = rows[i];
    }
  });

  // Each range sorted on its own, the rows buffer as its scratch.
  std::vector<std::uint32_t> positions(count);
  sharing.Run(used_ranges, [&](std::size_t range) {
    const std::uint32_t begin = range_starts[range];
    const std::uint32_t size = range_starts[range + 1] - begin;
    if (size > 1) {
      order.Sort(scratch.get() + begin, rows.get() + begin, size, 0, offset);
    }
    for (std::uint32_t i = begin; i < begin + size; ++i) {
      positions[i] = scratch[i].position;
    }
  });
  return positions;
}

}  // namespace framework
