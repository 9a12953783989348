#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// How many parts `count` items make when each part is worth a thread of its own (at least
// `min_per_part` items each), up to the machine's cores and at most 8; 1 for small counts.
std::size_t ParallelParts(std::size_t count, std::size_t min_per_part);

// Runs work(begin, end, part) for `parts` consecutive ranges of [0, count), the first on the
// calling thread and the others on threads of their own, and returns when all have ended. An
// exception of a part is thrown again here, after every part has ended.
void RunInParts(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& work);

}  // namespace platform
