// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The drawing threads share each round's bands, and run beside the caller,
// not on its core.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/bands.hpp"

namespace pp::test {
namespace {

TEST(Bands, EveryBandRunsOnceAndTheThreadsKeepOffTheCallersCore) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  sdl::Bands bands(2);
  const std::thread::id caller = std::this_thread::get_id();
  int helped = 0, besideTheCaller = 0;  // rounds
  for (int round = 0; round < 200; ++round) {
    const int callerCore = sched_getcpu();
    std::vector<std::atomic<int>> runs(16);
    std::mutex mutex;
    std::vector<bool> mayRunThere;  // on the caller's core, for each band a thread ran
    bands.Run(16, [&](int band) {
      ++runs[static_cast<size_t>(band)];
      if (std::this_thread::get_id() != caller) {
        // Read as the band starts: once the caller has no band left to
        // take, a thread still drawing may move to its core.
        cpu_set_t own;
        ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
        std::lock_guard<std::mutex> lock(mutex);
        mayRunThere.push_back(CPU_ISSET(callerCore, &own));
      }
      // Long enough for the other thread to wake and take bands too.
      for (volatile int spin = 0; spin < 20000;) spin = spin + 1;
    });
    for (const std::atomic<int>& n : runs) ASSERT_EQ(n, 1) << "round " << round;
    helped += !mayRunThere.empty();
    // The first round starts the threads; from then on none may run where
    // the caller was when the round began (but if the caller moved as it
    // began, or a thread was held up until the caller had no band left).
    if (round > 0)
      besideTheCaller +=
          std::find(mayRunThere.begin(), mayRunThere.end(), true) != mayRunThere.end();
  }
  EXPECT_GT(helped, 0);
  if (CPU_COUNT(&allowed) > 1) {
    EXPECT_LE(besideTheCaller, 20);
  }
}

}  // namespace
}  // namespace pp::test
