// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The line Share copies, for each way a deal ends, and the numbers in it.
#include <gtest/gtest.h>

#include "modes/deal_result.hpp"

namespace {

using modes::DealResult;

TEST(DealResult, ShareLinesSayTheDealAndHowItEnded) {
  DealResult daily;
  daily.mode = modes::ModeKind::Daily;
  daily.date = {2027, 1, 4};
  daily.kind = {tile_sets::TileSet::Animal, 1};
  daily.cleared = true;
  daily.secondsLeft = 42;
  daily.score = 4210;
  EXPECT_EQ(modes::ShareLine(daily),
            "Pair Path · 2027-01-04 · Medium · Animal · cleared, 42 s left · 4,210");
  daily.cleared = false;
  daily.tilesLeft = 12;
  daily.score = 1230;
  EXPECT_EQ(modes::ShareLine(daily),
            "Pair Path · 2027-01-04 · Medium · Animal · time up, 12 tiles left · 1,230");

  DealResult numbered;
  numbered.number = 1234;
  numbered.kind = {tile_sets::TileSet::Summer, 2};
  numbered.pace = modes::Pace::Relaxed;
  numbered.cleared = true;
  numbered.secondsTaken = 192.7f;
  numbered.score = 1234567;
  EXPECT_EQ(modes::ShareLine(numbered),
            "Pair Path · Deal 1234 · Hard · Summer · cleared in 3:12 relaxed · 1,234,567");
}

TEST(DealResult, NumbersClocksAndTheTimeBonus) {
  EXPECT_EQ(modes::Thousands(0), "0");
  EXPECT_EQ(modes::Thousands(999), "999");
  EXPECT_EQ(modes::Thousands(1000), "1,000");
  EXPECT_EQ(modes::Thousands(-4210), "-4,210");
  EXPECT_EQ(modes::ClockText(0), "0:00");
  EXPECT_EQ(modes::ClockText(59.9f), "0:59");
  EXPECT_EQ(modes::ClockText(3725), "1:02:05");
  EXPECT_EQ(modes::ClockText(-3), "0:00");
  // As the end of a classic run converts: 5 s chunks while more than 5 s are left.
  EXPECT_EQ(modes::TimeBonus(5), 0);
  EXPECT_EQ(modes::TimeBonus(5.1f), 100);
  EXPECT_EQ(modes::TimeBonus(10), 100);
  EXPECT_EQ(modes::TimeBonus(42), 800);
}

}  // namespace
