// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The painted pictures: every tile kind its own face, every picture the
// scenes name drawn for real, and the icons on the buttons.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "look/look.hpp"
#include "look/pictures.hpp"
#include "platform/sdl/fonts.hpp"

namespace pp::sdl {
namespace {

// Checks the painted pictures by painting them by name into small canvases in memory and reading
// the pixels back. The fixture registers the look's painters before each test; DrawPicture then
// finds the painter bound to a name and runs it with the shared fonts. Some tests measure how far
// two canvases differ in colour, others count pixels of a kind or demand that two paintings match
// pixel for pixel. TileNames supplies the full list of tile kinds, and IsTileFace tells faces from
// the other pictures.
class Art : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL_ttf is set up once for the whole process, so later tests find it ready and do not
    // initialise it again.
    if (!TTF_WasInit()) TTF_Init();
    look::RegisterLook(painters_);
  }
  // The picture the game binds to `name`, painted into `c`.
  Slices DrawPicture(std::string_view name, Canvas& c) {
    return painters_.PainterOf(name)(fonts_, c);
  }
  // A tile face: a picture that turns with its tile.
  bool IsTileFace(std::string_view name) const {
    const PictureLook* look = painters_.Picture(name);
    // The null check comes first, so a name without a look is simply not a face. A picture that
    // turns but has no back is not one either.
    return look && look->turns && !look->back.empty();
  }
  Fonts fonts_{FindFontFiles(nullptr)};
  Painters painters_;
};

// The tile set of a material name, by its prefix.
std::string SetOf(const std::string& name) { return name.substr(0, name.find('_')); }

// Builds 27 + 7 + 34 + 34 = 102 names: nine numbers for each of three letters, seven doubled
// letters, and two runs of 1 to 36 with two numbers left out of each.
std::vector<std::string> TileNames() {
  std::vector<std::string> names;
  for (const char* k : {"w", "c", "t"})
    for (int n = 1; n <= 9; ++n) names.push_back(std::string("mjpng_") + k + std::to_string(n));
  for (const char* k : {"ee", "ss", "ww", "nn", "cc", "ff", "bb"})
    names.push_back(std::string("mjpng_") + k);
  char buf[32];
  for (int n = 1; n <= 36; ++n) {
    // The comma keeps both the formatting and the push under the one condition. The number is
    // padded to two digits, so 1 gives "qapng_01", and push_back makes a string of its own before
    // buf is overwritten.
    if (n != 7 && n != 14) std::snprintf(buf, sizeof buf, "qapng_%02d", n), names.push_back(buf);
    if (n != 14 && n != 20) std::snprintf(buf, sizeof buf, "Summer_%02d", n), names.push_back(buf);
  }
  return names;
}

// Mean colour difference of two pictures of one size.
float Difference(const Canvas& a, const Canvas& b) {
  float d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color p = a.At(x, y), q = b.At(x, y);
      // Alpha is left out, and the three channels are added, not averaged: black against white
      // gives 3, not 1. The thresholds in the tests are on that scale.
      d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return d / static_cast<float>(a.width() * a.height());
}

// Paints all faces first, then compares each pair once by starting j after i.
TEST_F(Art, EveryTileKindHasItsOwnFace) {
  const std::vector<std::string> names = TileNames();
  // Catches a slip in TileNames itself, which would otherwise just leave some kinds untested.
  ASSERT_EQ(names.size(), 102u);
  std::vector<Canvas> faces;
  for (const std::string& n : names) {
    Canvas c(48, 64);
    ASSERT_TRUE(IsTileFace(n)) << n;
    DrawPicture(n, c);
    faces.push_back(c);
  }
  // Within a set no two kinds look alike.
  for (size_t i = 0; i < faces.size(); ++i)
    for (size_t j = i + 1; j < faces.size(); ++j) {
      // Faces of different sets may look alike, so "mjpng_w1" is never compared with "qapng_01".
      if (SetOf(names[i]) != SetOf(names[j])) continue;
      // On 48 x 64 = 3072 pixels, a mean of 0.02 means the channel differences must add up to more
      // than about 61.
      EXPECT_GT(Difference(faces[i], faces[j]), 0.02f) << names[i] << " looks like " << names[j];
    }
}

TEST_F(Art, CharactersShowTheRedWanUnderTheirNumeral) {
  Canvas c(60, 80);
  ASSERT_TRUE(IsTileFace("mjpng_w5"));
  DrawPicture("mjpng_w5", c);
  int redBelow = 0, redAbove = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      const Color p = c.At(x, y);
      // A pixel is red when its red is strong and both other channels are weak. Rows 41 to 79
      // count as below, rows 0 to 40 as above.
      if (p.r > 0.6f && p.g < 0.35f && p.b < 0.35f) (y > 40 ? redBelow : redAbove)++;
    }
  EXPECT_GT(redBelow, 60);
  // Some red in the upper half is allowed, but less than a quarter, rounded down: with 100 red
  // pixels below, at most 24 may be above.
  EXPECT_LT(redAbove, redBelow / 4);
}

// The names are near misses: a number below the range, gaps that TileNames skips, a bare prefix,
// an empty name, and a bonus picture that is drawn but is no tile.
TEST_F(Art, NamesOutsideTheTileSetsAreNotFaces) {
  for (const char* n : {"bonus_5s", "mjpng_w0", "mjpng_zz", "qapng_07", "Summer_20", "qapng_", ""})
    EXPECT_FALSE(IsTileFace(n)) << n;
}

TEST_F(Art, EveryPictureTheScenesNameIsDrawnForReal) {
  // An unknown name still gets a painter, so a misspelt or unregistered picture would not fail by
  // itself. This canvas shows what such a name looks like; it has the size of the others because
  // Difference compares pixel by pixel.
  Canvas placeholder(120, 90);
  DrawPicture("no such picture", placeholder);
  for (const char* n : {"menu_background",
                        "help",
                        "button_mahjong",
                        "button_animal",
                        "button_summer",
                        "button_help",
                        "button_continue",
                        "button_easy",
                        "button_medium",
                        "button_hard",
                        "button_home",
                        "button_sound_on",
                        "button_sound_off",
                        "hud_top",
                        "hud_bottom",
                        "bar_track",
                        "bar",
                        "marker_run",
                        "marker_hurry",
                        "marker_pause",
                        "clock",
                        "button_hint",
                        "button_reshuffle",
                        "button_pause",
                        "button_start",
                        "counter_badge",
                        "dialog_stage_won",
                        "dialog_run_won",
                        "dialog_game_over",
                        "button_next",
                        "button_again",
                        "playback",
                        "playback3",
                        "play_windmill",
                        "play_windmill_fan",
                        "text_gameover",
                        "text_new_record",
                        "bonus_5s",
                        "bonus_10s",
                        "bonus_15s",
                        "bonus_20s",
                        "bonus_hint",
                        "bonus_reshuffle",
                        "card_back"}) {
    Canvas c(120, 90);
    DrawPicture(n, c);
    EXPECT_GT(Difference(c, placeholder), 0.05f) << n << " is drawn as the placeholder";
  }
}

TEST_F(Art, APartOfAPictureIsExactlyThatBoxOfTheWhole) {
  // Backgrounds bigger than the screen keep only what is seen; what is kept
  // must not move, stretch or change colour.
  struct Case {
    const char* name;
    int w, h;
    SDL_Rect part;
  };
  for (const Case& k : {Case{"playback", 651, 977, {145, 168, 360, 640}},
                        Case{"playback3", 651, 977, {0, 0, 651, 500}},
                        Case{"menu_background", 300, 420, {120, 300, 180, 120}},
                        Case{"dialog_run_won", 300, 260, {-20, 250, 400, 40}}}) {
    Canvas whole(k.w, k.h);
    DrawPicture(k.name, whole);
    Canvas part = Canvas::Part(k.w, k.h, k.part.x, k.part.y, k.part.w, k.part.h);
    // Until Detach, the part reports the size of the whole picture, so a painter places things
    // exactly as it would for the whole.
    EXPECT_EQ(part.width(), k.w);  // laid out as the whole picture
    DrawPicture(k.name, part);
    // From here on the canvas is just the box: its size is the clipped one and its pixels are read
    // from (0, 0).
    part.Detach();
    // The box is clipped to the picture.
    const int x0 = std::max(0, k.part.x), y0 = std::max(0, k.part.y);
    const int x1 = std::min(k.w, k.part.x + k.part.w), y1 = std::min(k.h, k.part.y + k.part.h);
    // Both sizes must hold before the loop below, which reads the part at positions worked out
    // from the clipped box.
    ASSERT_EQ(part.width(), x1 - x0) << k.name;
    ASSERT_EQ(part.height(), y1 - y0) << k.name;
    int differ = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) differ += part.At(x - x0, y - y0) != whole.At(x, y);
    EXPECT_EQ(differ, 0) << k.name;
    // Painted into memory it does not own (a texture's pixels), the same
    // pixels land there; a copy of it has pixels of its own.
    std::vector<std::uint32_t> outside(static_cast<size_t>(x1 - x0) * (y1 - y0));
    // The memory holds exactly the clipped box, with rows following each other without gaps.
    Canvas over = Canvas::Part(k.w, k.h, k.part.x, k.part.y, k.part.w, k.part.h, outside.data());
    DrawPicture(k.name, over);
    over.Detach();
    // Detach must leave the pixels where they were painted and not move them to new memory.
    EXPECT_EQ(over.data(), outside.data());
    EXPECT_TRUE(std::equal(outside.begin(), outside.end(), part.data())) << k.name;
    const Canvas copy = over;
    EXPECT_NE(copy.data(), outside.data());
    EXPECT_TRUE(std::equal(outside.begin(), outside.end(), copy.data())) << k.name;
  }
}

TEST_F(Art, ButtonsHaveTheirIcons) {
  for (const char* icon : {"hint", "reshuffle", "pause", "resume", "start", "home", "next", "again",
                           "sound_on", "sound_off", "help"}) {
    Canvas c(32, 32);
    // The return value says whether the icon's name is known; the alpha sum below shows that
    // something was painted as well.
    EXPECT_TRUE(look::DrawIcon(icon, c, Color{1, 1, 1, 1})) << icon;
    float ink = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ink += c.At(x, y).a;
    // Fully opaque pixels count 1 each, so this asks for the ink of more than 40 of the 1024
    // pixels.
    EXPECT_GT(ink, 40) << icon;
  }
  Canvas c(32, 32);
  // Unlike a picture, an unknown icon gets no placeholder: the caller is told by false.
  EXPECT_FALSE(look::DrawIcon("no such icon", c, Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace pp::sdl
