// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "state/run_names.hpp"

#include "platform/translation.hpp"
#include "state/tile_sets.hpp"

namespace run_names {

const char* Difficulty(int level) {
  switch (level) {
    case 0:
      return pp::TrId("Easy");
    case 1:
      return pp::TrId("Medium");
    case 2:
      return pp::TrId("Hard");
    default:
      return "";
  }
}

const char* TileSet(int style) { return tile_sets::RowOfNumber(style).name; }

std::string Stage(int level, int step) {
  const char* prefix = level == 1 ? "M-" : level == 0 ? "E-" : "H-";
  // Widened before the addition, so a stored INT_MAX gives 2147483648 instead of overflowing.
  return prefix + std::to_string(static_cast<long long>(step) + 1);
}

}  // namespace run_names
