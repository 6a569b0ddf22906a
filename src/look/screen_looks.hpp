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

  // The layout below is in pixels at a 720 px wide screen, times the scale of
  // the screen against that; fractions are of the screen's width.
  // A text: its centre above the line it is placed from, its box, its font.
  struct Text {
    float y = 0;
    pp::Vec2 size;
    int fontSize = 0;
  };
  // The HUD: a band at the top (stage, tiles, score over the countdown bar)
  // and one at the bottom (the buttons, centred in it).
  struct Hud {
    float topBand = 0, bottomBand = 0;  // heights
    // The captions and the values under them, down from the top of the screen,
    // in three columns; the best score under the score, down from its value.
    float captionY = 0;
    pp::Vec2 captionSize;
    Text value;
    Text best;
    float stageX = 0, tilesX = 0, scoreX = 0;
    // The bar, down from the top; the seconds left beside it on the right.
    float barY = 0, barHeight = 0;
    float barLeft = 0, barWidth = 0;
    float secondsX = 0, secondsWidth = 0;
    Text seconds;  // its height and font; y unused
    float clockSide = 0, markerSide = 0;
    float buttonSide = 0;
    // The bottom band's columns: home, hint, reshuffle, and pause or start.
    float homeX = 0, hintX = 0, reshuffleX = 0, pauseX = 0;
    // A counter's badge on the hint and reshuffle buttons, up and right of
    // the button's centre by badgeOffset.
    float badgeOffset = 0, badgeSide = 0;
    int badgeFontSize = 0;
  };
  Hud hud;
  // Run won and game over: a panel between the HUD bands with margin/2 to
  // each, drawn smaller as a whole where they leave less room. Its lines are
  // placed from the panel's centre; the two buttons sit side by side.
  struct EndPanel {
    float margin = 0;
    pp::Vec2 size;
    Text title, score, best, newBest;
    float buttonsY = 0, buttonsApart = 0;  // apart: each from the middle
    pp::Vec2 buttonSize;
  };
  EndPanel endPanel;
  // Stage won: a ribbon above the board (wanted ribbonFromTop down from the
  // top) with the cards' prompt a gap under it, and buttons low on the screen.
  struct StageWon {
    pp::Vec2 ribbon;
    float ribbonFromTop = 0, gap = 0;
    Text title;   // placed from the ribbon's centre
    Text prompt;  // its box and font; where it goes follows the cards
    float buttonsY = 0, buttonsApart = 0;
    pp::Vec2 buttonSize;
  };
  StageWon stageWon;
  // The board's background and the windmill beside it: sprite sizes in world
  // units and where they stand.
  pp::Vec2 backgroundSize;
  pp::Vec3 backgroundAt;
  pp::Vec2 windmillSize, fanSize;
  pp::Vec3 windmillAt, fanAt;
  pp::Vec3 endTextSize;  // the 3D end words' box
};
extern const PlayLook kPlay;

// The menu.
struct MenuLook {
  pp::Color label;    // a button's word
  pp::Color title;    // the title and the difficulty page's heading
  pp::Color subline;  // a button's second line (the stored run under Continue)
  // The start screen's plain colour: the top of the menu's backdrop.
  pp::Color startBackground;

  // The layout, in fractions of the screen's width and height; a button's
  // texts are placed and sized in fractions of its height, never below a
  // smallest font size.
  // The title: the smaller of its two font sizes, centred at titleAt, its
  // letters apart by a fraction of its font size.
  float titleOfWidth = 0, titleOfHeight = 0;
  int titleSmallest = 0;
  pp::Vec2 titleAt;
  float titleSpacing = 0;
  // The box of a text across the screen (the title, the heading, the
  // records): a fraction of the width; the title's box this many font sizes tall.
  float textWidth = 0, titleBoxHeight = 0;
  // The buttons: stacked down the middle from firstSlot a step apart, as wide
  // as aspect times their height up to a fraction of the width.
  float buttonHeight = 0, buttonAspect = 0, buttonMostWidth = 0;
  float firstSlot = 0, slotStep = 0;
  float labelFont = 0;
  int smallestFont = 0;
  // Continue's word moved up to make room for the stored run's line under it.
  float continueUp = 0, continueFont = 0;
  float sublineDown = 0, sublineFont = 0;
  int sublineSmallest = 0;
  // The difficulty page's heading, this many slot steps above the first slot.
  float headingAbove = 0, headingHeight = 0, headingFont = 0;
  // The sound switch: a square the smaller of the two fractions on a side, its
  // centre in from the corner by this many sides.
  float soundOfWidth = 0, soundOfHeight = 0, soundInset = 0;
};
extern const MenuLook kMenu;

}  // namespace look
