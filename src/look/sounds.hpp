// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The recipes of the game's sounds: mono 16-bit samples at `rate` Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace look {

std::vector<std::int16_t> Click(int rate);        // a tile is selected
std::vector<std::int16_t> Chime(int rate);        // a pair goes
std::vector<std::int16_t> Riffle(int rate);       // the board is reshuffled
std::vector<std::int16_t> Whoosh(int rate);       // a stage starts
std::vector<std::int16_t> Sparkle(int rate);      // a quick pair
std::vector<std::int16_t> Fanfare(int rate);      // a stage is won
std::vector<std::int16_t> FallingTone(int rate);  // the time is up

}  // namespace look
