// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What a player reads about a run: its difficulty, its tile set and its stage.
// The names are the English texts, which are also their translation ids: they
// are translated (pp::Tr) where they are drawn.
#pragma once

#include <string>

namespace run_names {

// "Easy", "Medium" or "Hard" by difficulty 0, 1, 2 ("" for any other number).
const char* Difficulty(int level);
// The name of tile set `style` ("Mahjong", "Animal", "Summer"); a number
// outside the list names the set the board shows for it (Animal).
const char* TileSet(int style);
// The stage's code in the HUD and the menu: "E-1", "M-3", "H-5" (a stored
// stage may be any number).
std::string Stage(int level, int step);

}  // namespace run_names
