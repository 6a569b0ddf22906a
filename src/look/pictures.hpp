// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's painters, each filling the canvas it is given (any size). The
// table in look_table.cpp binds them to resource names; nothing is loaded
// from disk except fonts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/painters.hpp"
#include "state/tile_sets.hpp"

namespace look {

using pp::Canvas;
using pp::Color;
using pp::Face;
using pp::Mix;
using pp::Rgb;
using pp::SdRoundRect;
using pp::Shade;
using pp::Slices;
using pp::TextPainter;
using pp::TextStyle;
using pp::Vec2;
using pp::WithAlpha;
using tile_sets::TileSet;

// ---- shared by the painters ------------------------------------------------
inline constexpr Color kWhite{1, 1, 1, 1};
// The dark brown of words and lines on wood and cream: the HUD, the dialogs,
// the buttons.
inline constexpr Color kInk = Rgb(62, 40, 22);
// A canvas's width and height, as the painters measure in them.
inline float W(const Canvas& c) { return static_cast<float>(c.width()); }
inline float H(const Canvas& c) { return static_cast<float>(c.height()); }

// ---- words (buttons.cpp) ---------------------------------------------------
// A text of a picture in the chosen language (the English text is the
// message id), as code points.
std::u32string Words(std::string_view english);
// The lines of a text ("\n" between them).
std::vector<std::u32string> Lines(const std::u32string& text);

// ---- tiles (tiles.cpp) -----------------------------------------------------
// The face of a Mahjong kind ("w1".."w9", "c1".., "t1".., "ee", "ss", "ww",
// "nn", "cc", "ff", "bb"): ivory, rounded corners, the kind's picture.
// False for other kinds.
bool DrawMahjongFace(TextPainter& text, std::string_view kind, Canvas& out);
// An ivory face with a colour emoji (the Animal and Summer sets); `fallback`
// (the kind's number) is written instead when there is no emoji font.
void DrawEmojiFace(TextPainter& text, char32_t emoji, std::string_view fallback, Canvas& out);
// The emoji of an Animal or Summer kind by its number, 0 for none.
char32_t EmojiOf(TileSet set, int number);
// A blank ivory face.
void DrawBlankFace(Canvas& out);
void DrawTileBack(TileSet set, Canvas& out);
// Colours of a tile's body: the ivory layer under the face and the back layer.
Color TileIvory();
Color TileBackColor(TileSet set);

// ---- icons (icons.cpp) -----------------------------------------------------
// Icons on buttons ("hint", "reshuffle", "pause", "resume", "home", ...),
// drawn centred in `out` in the colour given; false for unknown icons.
bool DrawIcon(std::string_view icon, Canvas& out, Color color);
void Star(Canvas& c, float cx, float cy, float r, Color col);

// ---- buttons, cards, help (buttons.cpp) -----------------------------------
// A pill button (round when square) in `base` with the icon, or the emoji
// when given, on its badge.
void Button(TextPainter& text, Canvas& c, Color base, std::string_view icon,
            const char32_t* emoji = nullptr);
// The Mahjong button: a tiny red-dragon tile on its badge.
void MahjongButton(TextPainter& text, Canvas& c);
// The wide buttons of the end dialogs carry their word in the picture.
void DialogButton(TextPainter& text, Canvas& c, Color base, std::string_view icon,
                  const char32_t* word);
void BigWords(TextPainter& text, Canvas& c, const char32_t* words, Color fill);
// A bonus card's face: a badge with the icon (or a clock) over the label.
void CardFace(TextPainter& text, Canvas& c, Color badge, const std::u32string& label,
              std::string_view icon);
// The face of a card that adds `seconds`.
void SecondsCardFace(TextPainter& text, Canvas& c, int seconds);
void CardBack(Canvas& c);
void HelpPage(TextPainter& text, Canvas& c);

// ---- screens (screens.cpp) ---------------------------------------------------
void MenuBackground(Canvas& c);
void PlayBackground(Canvas& c, bool summer);
void Windmill(Canvas& c);
void WindmillFan(Canvas& c);
// Countdown marker: 0 running, 1 hurrying, 2 paused, 3 the clock at the end.
void Marker(Canvas& c, int kind);
// A rounded panel with a shadow and an inner edge.
void Panel(Canvas& c, Color top, Color bottom, Color edge);
// The cream panel of dialogs, stretched by its slices.
Slices DialogPanel(Canvas& c);
// A small white rounded square, to be tinted (the calendar's days).
void Chip(Canvas& c);
void HudBand(Canvas& c, bool top);
Slices BarTrack(Canvas& c);
Slices BarFill(Canvas& c);
void Badge(Canvas& c);
void Ribbon(Canvas& c, Color base);
void EndPanel(Canvas& c, bool won);
void Placeholder(Canvas& c);

// ---- the renderer's marks and particles (marks.cpp) --------------------------
Slices SelectionGlow(Canvas& c);
Slices HintRing(Canvas& c);
void ParticleDot(Canvas& c);
void ParticleBubble(Canvas& c);
void ParticleSparkle(Canvas& c);

}  // namespace look
