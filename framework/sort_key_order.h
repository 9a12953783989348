#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace framework {

class WorkSharing;

// The order of rows by sort keys made one per row into one buffer: row i's key ends at
// ends[i] and begins where row i - 1's ends. Keys compare as byte strings, a key that begins
// another first. Rows of equal keys come later row first when ties_later_first, else in their
// own order. Gives the rows' positions, smallest key first.
//
// Sorted digit by digit on 16 key bytes at a time, taking the next 16 where rows agree in
// them, and by whole keys in small groups, so that the time per row hardly grows with the
// number of rows.
std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first);
// The same order, a large list's rows shared out among the threads of `sharing`: first into
// ranges of keys, then each range sorted as above.
std::vector<std::uint32_t> SortKeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                                        bool ties_later_first, WorkSharing& sharing);
// How many rows a list needs for the shared sort to be quicker than one thread's.
inline constexpr std::size_t kSharedSortRows = 16384;

}  // namespace framework
