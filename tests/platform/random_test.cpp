// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The seeded random source.
#include <gtest/gtest.h>

#include <set>

#include "support/test_engine.hpp"

namespace {

std::vector<int> Draw(pp::Engine& e, int n, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(e.RandomRange(n));
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndSeedRestartsIt) {
  std::vector<int> first;
  {
    pp::test::TestEngine t(720, 1280, "English", 7);
    first = Draw(t.engine(), 34, 50);
    // Fifty draws out of 34 values make a chance match between two seeds practically impossible,
    // so both the match here and the mismatch after Seed(8) mean something.
    t.engine().Seed(7);
    EXPECT_EQ(Draw(t.engine(), 34, 50), first);
    t.engine().Seed(8);
    EXPECT_NE(Draw(t.engine(), 34, 50), first);
  }
  pp::test::TestEngine again(720, 1280, "English", 7);
  EXPECT_EQ(Draw(again.engine(), 34, 50), first);
}

TEST(RandomTest, ValuesCoverTheRangeAndNoMore) {
  pp::test::TestEngine t;
  for (int n : {1, 2, 6, 34, 1000}) {
    SCOPED_TRACE(n);
    std::set<int> seen;
    // Forty draws for each value: with even odds a given value is missed with a chance of at most
    // e^-40, so a gap in the set points at the range.
    for (int v : Draw(t.engine(), n, n * 40)) {
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n);
  }
  // An empty or negative range holds no value to pick, and the answer is 0.
  EXPECT_EQ(t.engine().RandomRange(0), 0);
  EXPECT_EQ(pp::RandomRange(-5), 0);
}

}  // namespace
