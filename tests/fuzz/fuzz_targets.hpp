// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Fuzz targets: each takes one input of any bytes, plays it into the game
// from a fresh engine, and returns what went wrong (empty when nothing did).
// A crash, a sanitizer report or a hang is a failure too. The test program
// runs each for a fixed number of generated inputs; the programs in fuzz/
// hand them to libFuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Problems = std::vector<std::string>;

// Tile names, mutated real ones and taps into "SeledObject" during a stage,
// and GetTouchedIndexXY read against the tile-name rule.
//   bytes 0..3: screen shape, tile set, difficulty, stage; then lines, each
//   an operation byte and its text.
Problems TileNames(const std::uint8_t* data, size_t size);

// Card names, mutated real ones and taps into "BonusSeledObject" during a
// bonus round, then Next and the grant of whatever prize was chosen.
//   bytes 0..4: screen shape, tile set, difficulty, stage, tile kind; then lines.
Problems CardNames(const std::uint8_t* data, size_t size);

// Stored progress from outside: every "Rd..." key, the 16 row strings, the
// records and the sound setting, of any type and value; the game launches,
// continues when the menu offers it, plays a little and stores again.
Problems StoredProgress(const std::uint8_t* data, size_t size);

// Lines of the scripted mode, on a game that quits after a fixed number of
// frames so that no script can run for ever.
Problems ScriptLines(const std::uint8_t* data, size_t size);

}  // namespace fuzz
