#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/work_sharing.h"

namespace {

using framework::WorkSharing;

// Every part runs exactly once, over many pieces in a row (helpers that are still awake from
// the last piece and helpers that went to sleep), and the piece is done when Run returns.
TEST(WorkSharingThreadTest, EveryPartRunsOnceAndIsDoneWhenRunReturns) {
  for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
    WorkSharing sharing(helpers);
    EXPECT_EQ(sharing.Threads(), helpers + 1);
    for (const std::size_t parts : {0u, 1u, 2u, 5u, 64u, 1000u}) {
      std::vector<std::atomic<int>> runs(parts);
      sharing.Run(parts, [&](std::size_t part) { runs[part].fetch_add(1); });
      for (std::size_t part = 0; part < parts; ++part) {
        ASSERT_EQ(runs[part].load(), 1) << helpers << " helpers, part " << part << " of " << parts;
      }
    }
  }
}

TEST(WorkSharingThreadTest, PartsRunOnSeveralThreads) {
  WorkSharing sharing(3);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  // Each part waits until a second thread has taken one, so that one thread cannot take all.
  std::atomic<int> started{0};
  sharing.Run(4, [&](std::size_t) {
    started.fetch_add(1);
    for (int spin = 0; spin < 10'000'000 && started.load() < 2; ++spin) {
      std::this_thread::yield();
    }
    const std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_GE(threads.size(), 2u);
}

TEST(WorkSharingThreadTest, WhatAPartThrowsIsThrownByRunAfterTheOtherParts) {
  WorkSharing sharing(3);
  std::atomic<int> ran{0};
  EXPECT_THROW(sharing.Run(16,
                           [&](std::size_t part) {
                             ran.fetch_add(1);
                             if (part % 5 == 2) {
                               throw std::runtime_error("part failed");
                             }
                           }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 16);
  // The helpers go on serving.
  std::atomic<int> after{0};
  sharing.Run(8, [&](std::size_t) { after.fetch_add(1); });
  EXPECT_EQ(after.load(), 8);
}

// Two threads ask at once, and a part asks again from inside: each piece is done whole, the
// second asker on its own thread.
TEST(WorkSharingThreadTest, PiecesAskedForAtOnceOrFromInsideAPartAreDoneWhole) {
  WorkSharing sharing(3);
  std::atomic<long> total{0};
  const auto piece = [&] {
    for (int round = 0; round < 50; ++round) {
      sharing.Run(20, [&](std::size_t part) {
        total.fetch_add(static_cast<long>(part));
        if (part == 0) {
          sharing.Run(3,
                      [&](std::size_t inner) { total.fetch_add(100 * static_cast<long>(inner)); });
        }
      });
    }
  };
  std::thread other(piece);
  piece();
  other.join();
  // Each round adds 0 + ... + 19 = 190 and 0 + 100 + 200 from inside.
  EXPECT_EQ(total.load(), 2 * 50 * (190 + 300));
}

TEST(WorkSharingThreadTest, TheProgramsOwnHasAtMostEightThreads) {
  WorkSharing& shared = WorkSharing::Shared();
  EXPECT_GE(shared.Threads(), 1u);
  EXPECT_LE(shared.Threads(), 8u);
  EXPECT_EQ(&shared, &WorkSharing::Shared());
}

}  // namespace
