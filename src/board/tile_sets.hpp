// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The three tile sets: the material name of each of a set's 34 kinds, made
// from the set's prefix and its kinds (the Mahjong faces by suit and number,
// the Animal and Summer pictures numbered 01..36 with two numbers skipped).
// The board deals these names; the look paints a face for each.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace tile_sets {

enum class TileSet { Mahjong, Animal, Summer };
inline constexpr TileSet kAll[3] = {TileSet::Mahjong, TileSet::Animal, TileSet::Summer};
inline constexpr int kKinds = 34;

inline constexpr std::string_view kMahjongPrefix = "mjpng_";
inline constexpr std::string_view kAnimalPrefix = "qapng_";
inline constexpr std::string_view kSummerPrefix = "Summer_";
// Characters (w), circles (c) and bamboos (t) 1..9, the four winds, the red,
// green and white dragons.
inline constexpr std::string_view kMahjongKinds[kKinds] = {
    "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "c1", "c2", "c3",
    "c4", "c5", "c6", "c7", "c8", "c9", "t1", "t2", "t3", "t4", "t5", "t6",
    "t7", "t8", "t9", "ee", "ss", "ww", "nn", "cc", "ff", "bb"};
inline constexpr int kNumberedLast = 36;
inline constexpr int kAnimalSkipped[2] = {7, 14};
inline constexpr int kSummerSkipped[2] = {14, 20};

inline std::string_view PrefixOf(TileSet set) {
  return set == TileSet::Mahjong  ? kMahjongPrefix
         : set == TileSet::Animal ? kAnimalPrefix
                                  : kSummerPrefix;
}

// The set's material names in deal order.
inline std::array<std::string, kKinds> MaterialNames(TileSet set) {
  std::array<std::string, kKinds> names;
  const std::string prefix(PrefixOf(set));
  if (set == TileSet::Mahjong) {
    for (int i = 0; i < kKinds; ++i) names[i] = prefix + std::string(kMahjongKinds[i]);
    return names;
  }
  const int* skipped = set == TileSet::Animal ? kAnimalSkipped : kSummerSkipped;
  int k = 0;
  for (int n = 1; n <= kNumberedLast && k < kKinds; ++n) {
    if (n == skipped[0] || n == skipped[1]) continue;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    names[k++] = prefix + digits;
  }
  return names;
}

}  // namespace tile_sets
