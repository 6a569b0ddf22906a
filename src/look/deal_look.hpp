// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The look of the deal scene (daily, numbered and relaxed deals): the
// colours and text sizes of its HUD and end panel, in pixels on a screen
// 720 pixels wide. Its bands, buttons and panels are the play screen's.
#pragma once

#include "platform/math.hpp"

namespace look {

struct DealLook {
  pp::Color clock;   // the clock and the counts under it, outlined over the table
  pp::Color copied;  // the end panel's word that Share copied the line
  int valueSize;     // the HUD's deal name (a date or a number)
  int countSize;     // the tiles and the score
  int clockSize;
  int countsSize;  // hints, reshuffles, undos
  int endTitleSize;
  int dealLineSize;  // the end panel's line about the deal
  int resultSize;
  int copiedSize;
};

inline constexpr DealLook kDeal{
    {1, 1, 1, 1}, {0.2f, 0.5f, 0.25f, 1}, 30, 36, 36, 22, 46, 22, 26, 24};

}  // namespace look
