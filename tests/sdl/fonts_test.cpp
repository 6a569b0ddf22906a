// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Chinese text is drawn in the weight of the text it stands in.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <vector>

#include "platform/sdl/fonts.hpp"

namespace pp::sdl {
namespace {

// How much of the glyph is ink.
float Ink(const Canvas& c) {
  float ink = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) ink += c.At(x, y).a;
  return ink;
}

TEST(Fonts, ChineseTextTakesTheWeightOfTheTextAroundIt) {
  if (!TTF_WasInit()) TTF_Init();
  const FontFiles& files = FindFontFiles(nullptr);
  ASSERT_TRUE(files.found[static_cast<int>(Face::CjkSans)]) << "install fonts-noto-cjk";
  ASSERT_TRUE(files.found[static_cast<int>(Face::CjkBold)]) << "install fonts-noto-cjk";
  Fonts fonts(files);
  for (char32_t cp : {U'麻', U'將', U'简', U'對'}) {
    EXPECT_EQ(fonts.FaceFor(Face::Sans, cp), Face::CjkSans);
    EXPECT_EQ(fonts.FaceFor(Face::SansBold, cp), Face::CjkBold);
    EXPECT_EQ(fonts.FaceFor(Face::Serif, cp), Face::CjkBold);  // the serif face is a bold one
    // Bold strokes: clearly more ink than the regular glyph, as with Latin letters.
    const float regular = Ink(fonts.Glyph(cp, 48, Face::Sans));
    const float bold = Ink(fonts.Glyph(cp, 48, Face::SansBold));
    EXPECT_GT(regular, 0);
    EXPECT_GT(bold, regular * 1.2f);
  }
  const float latin =
      Ink(fonts.Glyph(U'M', 48, Face::SansBold)) / Ink(fonts.Glyph(U'M', 48, Face::Sans));
  EXPECT_GT(latin, 1.2f);
  // The tiles keep their own face.
  EXPECT_EQ(fonts.FaceFor(Face::Cjk, U'萬'), Face::Cjk);
}

TEST(Fonts, GlyphsDrawnAfterTheFontPagesAreGivenBackOrTheFacesClosedAreTheSame) {
  if (!TTF_WasInit()) TTF_Init();
  const FontFiles& files = FindFontFiles(nullptr);
  ASSERT_TRUE(files.found[static_cast<int>(Face::Emoji)]) << "install fonts-noto-color-emoji";
  Fonts fonts(files);
  auto pixels = [](const Canvas& c) {
    return std::vector<std::uint32_t>(c.data(), c.data() + c.width() * c.height());
  };
  auto glyph = [&](char32_t cp, Face face) { return pixels(fonts.Glyph(cp, 40, face)); };
  const auto before = glyph(U'连', Face::SansBold);
  const auto tile = glyph(U'萬', Face::Cjk);
  const auto outline = pixels(fonts.GlyphOutline(U'R', 40, Face::SansBold, 3));
  const auto emoji = pixels(fonts.Emoji(U'\U0001F338', 64));
  const float advance = fonts.Advance(U'连', 40, Face::SansBold);
  EXPECT_GT(ReleaseFontPages(), 0u);  // the files read so far
  // Glyphs already met and new ones alike, read again from the files.
  EXPECT_EQ(glyph(U'连', Face::SansBold), before);
  EXPECT_EQ(glyph(U'萬', Face::Cjk), tile);
  EXPECT_GT(Ink(fonts.Glyph(U'对', 40, Face::SansBold)), 0);
  // Closed, every face opens again for the next glyph, emoji included.
  EXPECT_GT(fonts.openFaces(), 0u);
  fonts.CloseFaces();
  EXPECT_EQ(fonts.openFaces(), 0u);
  EXPECT_EQ(glyph(U'萬', Face::Cjk), tile);
  EXPECT_EQ(glyph(U'连', Face::SansBold), before);
  EXPECT_EQ(pixels(fonts.GlyphOutline(U'R', 40, Face::SansBold, 3)), outline);
  EXPECT_EQ(pixels(fonts.Emoji(U'\U0001F338', 64)), emoji);
  EXPECT_EQ(fonts.Advance(U'连', 40, Face::SansBold), advance);
  EXPECT_FALSE(emoji.empty());
}

TEST(Fonts, AnEmojiDrawnAgainFromTheFaceIsTheSameAsItsFirst) {
  // An emoji's pixels are not kept: each picture draws it again from the
  // face (SDL_ttf's cache), at any size, as a fresh face draws it first.
  if (!TTF_WasInit()) TTF_Init();
  const FontFiles& files = FindFontFiles(nullptr);
  ASSERT_TRUE(files.found[static_cast<int>(Face::Emoji)]) << "install fonts-noto-color-emoji";
  Fonts used(files);
  auto pixels = [](const Canvas& c) {
    return std::vector<std::uint32_t>(c.data(), c.data() + c.width() * c.height());
  };
  for (char32_t cp : {U'\U0001F349', U'\U0001F3C4', U'\u2600'}) used.Emoji(cp, 90);
  for (char32_t cp : {U'\U0001F349', U'\U0001F3C4', U'\u2600'})
    for (int px : {48, 131}) {
      Fonts fresh(files);
      const auto first = pixels(fresh.Emoji(cp, px));
      EXPECT_FALSE(first.empty());
      EXPECT_EQ(pixels(used.Emoji(cp, px)), first) << static_cast<std::uint32_t>(cp) << " " << px;
    }
}

TEST(Fonts, AFaceSetToOneSizeAfterAnotherDrawsAsOneOpenedAtIt) {
  // Each face is opened once and set to the size each text asks for.
  if (!TTF_WasInit()) TTF_Init();
  const FontFiles& files = FindFontFiles(nullptr);
  Fonts fresh(files), reused(files);
  auto pixels = [](const Canvas& c) {
    return std::vector<std::uint32_t>(c.data(), c.data() + c.width() * c.height());
  };
  struct Case {
    char32_t cp;
    Face face;
  };
  for (const Case c : {Case{U'R', Face::SansBold}, Case{U'g', Face::Sans},
                       Case{U'连', Face::SansBold}, Case{U'萬', Face::Cjk}}) {
    for (int other : {17, 64}) {
      EXPECT_GT(Ink(reused.Glyph(c.cp, other, c.face)), 0);
      reused.GlyphOutline(c.cp, other + 1, c.face, 2);
    }
    EXPECT_EQ(pixels(reused.Glyph(c.cp, 40, c.face)), pixels(fresh.Glyph(c.cp, 40, c.face)))
        << static_cast<std::uint32_t>(c.cp);
    EXPECT_EQ(pixels(reused.GlyphOutline(c.cp, 40, c.face, 2)),
              pixels(fresh.GlyphOutline(c.cp, 40, c.face, 2)));
    EXPECT_EQ(reused.Advance(c.cp, 40, c.face), fresh.Advance(c.cp, 40, c.face));
    EXPECT_EQ(reused.LineHeight(40, c.face), fresh.LineHeight(40, c.face));
  }
  // Four faces met, each open plain and outlined, whatever the sizes drawn.
  EXPECT_LE(reused.openFaces(), 8u);
}

}  // namespace
}  // namespace pp::sdl
