// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The synthesized clips, as the look registers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "look/look.hpp"

namespace {

TEST(Sounds, EveryBoardClipIsAudibleAndItsOwn) {
  pp::Painters painters;
  look::RegisterLook(painters);
  std::vector<std::vector<std::int16_t>> clips;
  for (const char* name :
       {"Select", "Paired", "Reshuffle", "Start", "Good", "StageWon", "GameOver"}) {
    ASSERT_TRUE(painters.sounds().count(name)) << name << " has no recipe";
    std::vector<std::int16_t> s = painters.sounds().at(name)(22050);
    ASSERT_FALSE(s.empty()) << name;
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << name << " is too quiet";
    EXPECT_LT(s.size(), 22050u * 2) << name << " is too long";
    // It fades out rather than stopping with a click.
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 2000) << name;
    for (const auto& other : clips) EXPECT_NE(other, s) << name;
    clips.push_back(std::move(s));
  }
  // The click is short, the fanfare long.
  EXPECT_LT(clips[0].size(), clips[5].size() / 8);
  EXPECT_EQ(painters.sounds().count("NoSuchClip"), 0u);
}

}  // namespace
