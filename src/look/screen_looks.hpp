// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Each screen's colours, sizes and timings that the game's rules leave to its
// look, one table per screen. The scenes build their objects from these
// tables, and the engine takes what they hold as data (a line strip's colour
// and glow, a material's colour, a burst of particles): it knows none of them.
// The rules' own numbers (time allowances, points, the board's pitches and
// its slide and turn times) stay with the rules.
#pragma once

#include "platform/components.hpp"
#include "platform/math.hpp"

namespace look {

// A burst of particles: how long each lives, how fast and how big it starts,
// its colour from start to end, and how many.
struct Burst {
  float lifetime = 0;
  float speed = 0;
  float size = 0;
  pp::Color start;
  pp::Color end{1, 1, 1, 0};  // the particles' own: fading out
  int count = 0;
  float gravity = 0;  // world units per second squared, down; below 0 they rise
};
// Gives the particle system the burst's measures and colours.
void SetBurst(pp::ParticleSystem& system, const Burst& burst);

// The board of a stage.
struct BoardLook {
  // The link line of a match: its colour and glow, its full width in world
  // units and the width it grows and thins by each frame (full in two).
  pp::Color lineColor;
  pp::LineGlow lineGlow;
  float lineWidth = 0;
  float lineWidthStep = 0;
  // The boxes in local units before their scale; a tile's picture is on its
  // local +z face, the selection mask shows around the tile's edges.
  pp::Vec3 tileSize, maskSize, hintSize;
  pp::Color maskColor;  // the selection's glow under a tile
  pp::Color hintColor;  // the hint's ring over a tile
  Burst matchSparks;    // where the two tiles of a match were
};
extern const BoardLook kBoard;

// The play screen around the board: the HUD, the labels of the GUI pass, the
// dialogs and the endings' particles. Font sizes are at a 720 px wide screen.
struct PlayLook {
  pp::Color hudText;  // the GUI pass's labels
  int hudFontSize = 0;
  pp::Color prizeLabel;  // a prize's label, rising where the prize goes
  int prizeFontSize = 0;
  pp::Color timeLabel;  // a "+" label of the end-of-run time conversion
  int timeFontSize = 0;
  pp::Color seconds;       // the seconds left beside the bar
  pp::Color secondsHurry;  // and while the marker hurries
  pp::Color dialogLine;    // a dialog's lesser line (the best score)
  pp::Color newBest;       // the new-best mark
  pp::Color onTable;       // a text straight on the table (the cards' prompt)
  // The endings' particles: confetti in two colours, rising bubbles.
  Burst confetti;
  pp::Color confettiOther;
  Burst bubbles;
};
extern const PlayLook kPlay;

// The menu.
struct MenuLook {
  pp::Color label;    // a button's word
  pp::Color title;    // the title and the difficulty page's heading
  pp::Color subline;  // a button's second line (the stored run under Continue)
};
extern const MenuLook kMenu;

}  // namespace look
