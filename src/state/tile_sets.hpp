// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The tile sets, in one list: each row says what the rest of the game needs
// of a set (its name, the material names of its 34 kinds, the resource folder
// they are registered in, the menu's button and its picture, the tiles' back,
// a stage background of its own). The board, the scenes, the look, the menu,
// the run's names and the autoplayer all walk this list; a further set is one
// row here and its pictures in look/. A set's number (MenuScript::SelStyle,
// the stored "RdStyle") is its place in the list.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/translation.hpp"

namespace tile_sets {

enum class TileSet { Mahjong, Animal, Summer };
inline constexpr int kKinds = 34;

// Characters (w), circles (c) and bamboos (t) 1..9, the four winds, the red,
// green and white dragons.
inline constexpr std::string_view kMahjongKinds[kKinds] = {
    "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "c1", "c2", "c3",
    "c4", "c5", "c6", "c7", "c8", "c9", "t1", "t2", "t3", "t4", "t5", "t6",
    "t7", "t8", "t9", "ee", "ss", "ww", "nn", "cc", "ff", "bb"};
// The other sets number their pictures 01..36 and skip two numbers.
inline constexpr int kNumberedLast = 36;

// How a set names its kinds: the Mahjong faces by suit and number, or the
// pictures numbered 01..36 with two numbers skipped.
enum class Kinds { MahjongFaces, Numbered };

struct Row {
  TileSet set;
  const char* name;         // "Mahjong": the English name, also its translation id
  std::string_view prefix;  // of its material names: "mjpng_" + kind
  std::string_view folder;  // the folder its materials are registered in
  Kinds kinds;
  std::array<int, 2> skipped;  // the two numbers a numbered set skips
  const char* button;          // the menu's button under MenuGroup/Canvas
  const char* buttonPicture;   // the button's picture
  const char* tileBack;        // the picture on the back of its tiles
  // The stage's background sprite and its picture when the set brings its
  // own (the windmill then stays hidden); null for the common one.
  const char* stageBackground;
  const char* stagePicture;
};

inline constexpr Row kList[] = {
    {TileSet::Mahjong,
     pp::TrId("Mahjong"),
     "mjpng_",
     "CellMaterials/Mahjong/",
     Kinds::MahjongFaces,
     {0, 0},
     "PbPlayMahjong",
     "button_mahjong",
     "tile_back_mahjong",
     nullptr,
     nullptr},
    {TileSet::Animal,
     pp::TrId("Animal"),
     "qapng_",
     "CellMaterials/Animal/",
     Kinds::Numbered,
     {7, 14},
     "PbPlayAnimal",
     "button_animal",
     "tile_back_animal",
     nullptr,
     nullptr},
    {TileSet::Summer,
     pp::TrId("Summer"),
     "Summer_",
     "CellMaterials/Summer/",
     Kinds::Numbered,
     {14, 20},
     "PbPlaySummer",
     "button_summer",
     "tile_back_summer",
     "Main/playback3",
     "playback3"},
};
inline constexpr int kCount = static_cast<int>(std::size(kList));

// The list's order is the sets' numbers.
consteval bool InListOrder() {
  for (int i = 0; i < kCount; ++i)
    if (static_cast<int>(kList[i].set) != i) return false;
  return true;
}
static_assert(InListOrder(), "kList must hold the sets in the order of TileSet");

// The sets alone, in the list's order.
inline constexpr std::array<TileSet, kCount> kAll = [] {
  std::array<TileSet, kCount> sets{};
  for (int i = 0; i < kCount; ++i) sets[static_cast<size_t>(i)] = kList[i].set;
  return sets;
}();

constexpr const Row& RowOf(TileSet set) { return kList[static_cast<int>(set)]; }
constexpr int NumberOf(TileSet set) { return static_cast<int>(set); }
// The set a stored or chosen number shows. A number outside the list shows
// the Animal set, as the board always has for a number it does not know.
constexpr const Row& RowOfNumber(int style) {
  return style >= 0 && style < kCount ? kList[style] : RowOf(TileSet::Animal);
}

inline std::string_view PrefixOf(TileSet set) { return RowOf(set).prefix; }

// The set's material names in deal order.
inline std::array<std::string, kKinds> MaterialNames(TileSet set) {
  std::array<std::string, kKinds> names;
  const Row& row = RowOf(set);
  const std::string prefix(row.prefix);
  if (row.kinds == Kinds::MahjongFaces) {
    for (int i = 0; i < kKinds; ++i) names[i] = prefix + std::string(kMahjongKinds[i]);
    return names;
  }
  int k = 0;
  for (int n = 1; n <= kNumberedLast && k < kKinds; ++n) {
    if (n == row.skipped[0] || n == row.skipped[1]) continue;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    names[k++] = prefix + digits;
  }
  return names;
}

}  // namespace tile_sets
