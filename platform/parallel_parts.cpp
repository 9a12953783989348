#include "platform/parallel_parts.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

std::size_t ParallelParts(std::size_t count, std::size_t min_per_part) {
  constexpr std::size_t kMostParts = 8;
  const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
  const std::size_t worth = min_per_part == 0 ? count : count / min_per_part;
  return std::max<std::size_t>(1, std::min({kMostParts, cores, worth}));
}

void RunInParts(std::size_t count, std::size_t parts,
                const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  parts = std::max<std::size_t>(1, std::min(parts, std::max<std::size_t>(1, count)));
  const auto begin_of = [&](std::size_t part) { return count * part / parts; };
  if (parts == 1) {
    work(0, count, 0);
    return;
  }
  std::vector<std::exception_ptr> failures(parts);
  const auto run = [&](std::size_t part) {
    try {
      work(begin_of(part), begin_of(part + 1), part);
    } catch (...) {
      failures[part] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  try {
    for (std::size_t part = 1; part < parts; ++part)
      threads.emplace_back(run, part);
  } catch (...) {
    // No thread to be had: the parts without one run here.
    for (std::size_t part = threads.size() + 1; part < parts; ++part)
      run(part);
  }
  run(0);
  for (std::thread& thread : threads)
    thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure)
      std::rethrow_exception(failure);
  }
}

}  // namespace platform
