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

  void PrefetchEnd(std::uint32_t position) const {
    __builtin_prefetch(ends_.data() + position);
    if (position > 0) {
      __builtin_prefetch(ends_.data() + position - 1);
    }
  }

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
        // The keys lie anywhere in the buffer: where each ends is asked for some rows ahead,
        // its bytes once that has come.
        constexpr std::size_t kEndAhead = 16;
        constexpr std::size_t kBytesAhead = 8;
        for (std::size_t i = 0; i < count; ++i) {
          if (i + kEndAhead < count) {
            PrefetchEnd(rows[i + kEndAhead].position);
          }
          if (i + kBytesAhead < count) {
            __builtin_prefetch(KeyOf(rows[i + kBytesAhead].position).data() + offset);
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

// 16 key bytes as one value.
struct Head {
  std::uint64_t high;
  std::uint64_t low;
};

Head HeadOf(std::string_view key, std::size_t offset) {
  return {BigEndianBytes(key, offset), BigEndianBytes(key, offset + 8)};
}

// Row i's position in the order its ties keep: i, or count - 1 - i when ties go later row
// first.
std::uint32_t PositionOfRow(std::size_t i, std::size_t count, bool ties_later_first) {
  return static_cast<std::uint32_t>(ties_later_first ? count - 1 - i : i);
}

// The rows [begin, end) with the first 16 bytes of their keys.
void MakeHeads(const KeyOrder& order, KeyedRow* rows, std::size_t begin, std::size_t end,
               bool ties_later_first) {
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t position = PositionOfRow(i, order.Count(), ties_later_first);
    const Head head = HeadOf(order.KeyOf(position), 0);
    rows[i] = {head.high, head.low, position};
  }
}

// Without branches: the ranges of rows are looked up once per row, in no order the processor
// could foresee.
bool Below(const Head& a, const Head& b) {
  return (a.high < b.high) | ((a.high == b.high) & (a.low < b.low));
}

// Ranges of heads between bounds: a head's range is the number of bounds at or below it, so
// that equal heads share a range and the ranges follow the order of the keys.
class HeadRanges {
 public:
  static constexpr std::size_t kMostRanges = 256;

  explicit HeadRanges(std::vector<Head> bounds) : bounds_(std::move(bounds)) {}

  std::size_t Count() const { return bounds_.size() + 1; }

  // The ranges of kGroup heads at once: each lookup halves the bounds a fixed number of times,
  // whatever the head, so that the lookups of a group go side by side instead of one waiting
  // for the next.
  static constexpr std::size_t kGroup = 4;
  void RangesOf(const Head* heads, std::uint8_t* ranges) const {
    if (bounds_.empty()) {
      std::fill(ranges, ranges + kGroup, std::uint8_t{0});
      return;
    }
    std::array<const Head*, kGroup> base;
    base.fill(bounds_.data());
    for (std::size_t length = bounds_.size(); length > 1;) {
      const std::size_t half = length / 2;
      for (std::size_t k = 0; k < kGroup; ++k) {
        base[k] = Below(heads[k], base[k][half]) ? base[k] : base[k] + half;
      }
      length -= half;
    }
    for (std::size_t k = 0; k < kGroup; ++k) {
      ranges[k] = static_cast<std::uint8_t>((base[k] - bounds_.data()) +
                                            (Below(heads[k], *base[k]) ? 0 : 1));
    }
  }

 private:
  std::vector<Head> bounds_;
};

// How many first bytes all keys share, the rows shared out in `parts`.
std::size_t SharedBeginning(const KeyOrder& order, WorkSharing& sharing, std::size_t parts) {
  const std::size_t count = order.Count();
  const std::string_view first = order.KeyOf(0);
  std::vector<std::size_t> shared(parts, first.size());
  sharing.Run(parts, [&](std::size_t part) {
    std::size_t length = shared[part];
    for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i) {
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
  return *std::min_element(shared.begin(), shared.end());
}

// The ranges of the shared sort, from the heads of a sample of the rows, `per_range` samples
// to a range.
HeadRanges SampledRanges(const KeyOrder& order, std::size_t offset, std::size_t ranges,
                         std::size_t per_range) {
  const std::size_t count = order.Count();
  const std::size_t samples = ranges * per_range;
  const auto sampled = [&](std::size_t sample) {
    return order.KeyOf(static_cast<std::uint32_t>((2 * sample + 1) * count / (2 * samples)));
  };
  // The samples lie all over the keys: all asked for before any is read.
  for (std::size_t sample = 0; sample < samples; ++sample) {
    __builtin_prefetch(sampled(sample).data() + offset);
  }
  std::vector<Head> heads(samples);
  for (std::size_t sample = 0; sample < samples; ++sample) {
    heads[sample] = HeadOf(sampled(sample), offset);
  }
  std::sort(heads.begin(), heads.end(), Below);
  std::vector<Head> bounds;
  if (!Below(heads.front(), heads.back())) {
    return HeadRanges(std::move(bounds));  // all alike: one range
  }
  for (std::size_t range = 1; range < ranges; ++range) {
    const Head& head = heads[range * per_range];
    if (bounds.empty() || Below(bounds.back(), head)) {
      bounds.push_back(head);
    }
  }
  return HeadRanges(std::move(bounds));
}

}  // namespace

std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first) {
  const KeyOrder order(keys, ends);
  const std::size_t count = ends.size();
  // Every step keeps equal keys in the order they start in.
  std::vector<KeyedRow> rows(count);
  MakeHeads(order, rows.data(), 0, count, ties_later_first);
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
  // Parts of the rows, two per thread, so that a thread that starts late finds work.
  const std::size_t parts = threads * 2;
  const auto begin_of = [&](std::size_t part) { return count * part / parts; };

  // Ranges of keys from a sample of them, from the first byte in which some differ where the
  // sampled keys share their first 16 bytes (as paths below one folder do).
  const std::size_t wanted_ranges = std::min(threads * 4, HeadRanges::kMostRanges);
  constexpr std::size_t kSamplesPerRange = 8;
  std::size_t offset = 0;
  HeadRanges ranges = SampledRanges(order, offset, wanted_ranges, kSamplesPerRange);
  if (ranges.Count() == 1) {
    offset = SharedBeginning(order, sharing, parts);
    if (offset > 0) {
      ranges = SampledRanges(order, offset, wanted_ranges, kSamplesPerRange);
    }
  }
  const std::size_t range_count = ranges.Count();

  // Each part makes its rows' heads and counts them per range, then writes them at their
  // places, in their order.
  const auto rows = std::make_unique_for_overwrite<KeyedRow[]>(count);
  const auto scratch = std::make_unique_for_overwrite<KeyedRow[]>(count);
  const auto range_of_row = std::make_unique_for_overwrite<std::uint8_t[]>(count);
  std::vector<std::uint32_t> places(parts * range_count, 0);
  // (Each part counts on its own stack: counters of several parts in one cache line would
  // have the processors take that line from each other at every row.)
  sharing.Run(parts, [&](std::size_t part) {
    std::array<std::uint32_t, HeadRanges::kMostRanges> counts{};
    const std::size_t end = begin_of(part + 1);
    for (std::size_t i = begin_of(part); i < end; i += HeadRanges::kGroup) {
      std::array<Head, HeadRanges::kGroup> heads{};
      const std::size_t group = std::min(HeadRanges::kGroup, end - i);
      for (std::size_t k = 0; k < group; ++k) {
        const std::uint32_t position = PositionOfRow(i + k, count, ties_later_first);
        heads[k] = HeadOf(order.KeyOf(position), offset);
        rows[i + k] = {heads[k].high, heads[k].low, position};
      }
      std::array<std::uint8_t, HeadRanges::kGroup> group_ranges;
      ranges.RangesOf(heads.data(), group_ranges.data());
      for (std::size_t k = 0; k < group; ++k) {
        range_of_row[i + k] = group_ranges[k];
        ++counts[group_ranges[k]];
      }
    }
    std::copy(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(range_count),
              places.begin() + static_cast<std::ptrdiff_t>(part * range_count));
  });
  std::vector<std::uint32_t> range_starts(range_count + 1, 0);
  std::uint32_t place = 0;
  for (std::size_t range = 0; range < range_count; ++range) {
    range_starts[range] = place;
    for (std::size_t part = 0; part < parts; ++part) {
      place += std::exchange(places[part * range_count + range], place);
    }
  }
  range_starts[range_count] = place;
  sharing.Run(parts, [&](std::size_t part) {
    std::array<std::uint32_t, HeadRanges::kMostRanges> next;
    std::copy(places.begin() + static_cast<std::ptrdiff_t>(part * range_count),
              places.begin() + static_cast<std::ptrdiff_t>((part + 1) * range_count), next.begin());
    for (std::size_t i = begin_of(part); i < begin_of(part + 1); ++i) {
      scratch[next[range_of_row[i]]++] = rows[i];
    }
  });

  // Each range sorted on its own, the rows buffer as its scratch, the largest first so that
  // no thread is left with a large one at the end.
  std::vector<std::size_t> by_size(range_count);
  for (std::size_t range = 0; range < range_count; ++range) {
    by_size[range] = range;
  }
  std::stable_sort(by_size.begin(), by_size.end(), [&](std::size_t a, std::size_t b) {
    return range_starts[a + 1] - range_starts[a] > range_starts[b + 1] - range_starts[b];
  });
  // A range's keys lie all over the buffer, in memory that other processors wrote: they are
  // first copied one after the other, reading ahead, so that the sort finds them at hand
  // when it compares whole keys or takes their next bytes.
  std::vector<std::uint32_t> positions(count);
  sharing.Run(range_count, [&](std::size_t turn) {
    const std::size_t range = by_size[turn];
    const std::uint32_t begin = range_starts[range];
    const std::uint32_t size = range_starts[range + 1] - begin;
    KeyedRow* const range_rows = scratch.get() + begin;
    if (size <= 1) {
      if (size == 1) {
        positions[begin] = range_rows[0].position;
      }
      return;
    }
    std::string range_keys;
    std::vector<std::size_t> range_ends;
    std::vector<std::uint32_t> range_positions(size);
    range_ends.reserve(size);
    range_keys.reserve(static_cast<std::size_t>(size) * 64);
    constexpr std::size_t kEndAhead = 32;
    constexpr std::size_t kBytesAhead = 16;
    for (std::uint32_t i = 0; i < size; ++i) {
      if (i + kEndAhead < size) {
        order.PrefetchEnd(range_rows[i + kEndAhead].position);
      }
      if (i + kBytesAhead < size) {
        const std::string_view ahead = order.KeyOf(range_rows[i + kBytesAhead].position);
        __builtin_prefetch(ahead.data());
        if (!ahead.empty()) {
          __builtin_prefetch(ahead.data() + ahead.size() - 1);
        }
      }
      range_keys += order.KeyOf(range_rows[i].position);
      range_ends.push_back(range_keys.size());
      range_positions[i] = range_rows[i].position;
      range_rows[i].position = i;
    }
    const KeyOrder range_order(range_keys, range_ends);
    range_order.Sort(range_rows, rows.get() + begin, size, 0, offset);
    for (std::uint32_t i = 0; i < size; ++i) {
      positions[begin + i] = range_positions[range_rows[i].position];
    }
  });
  return positions;
}

}  // namespace framework
