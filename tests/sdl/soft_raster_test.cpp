// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Drawn straight into the surface, the boxes' sides and turned pictures look
// as SDL's software renderer draws them: the same scenes through both agree
// but for a few pixels along edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "look/look.hpp"
#include "menu/menu_script.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/soft_raster.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

// Pixels of the two pictures that differ by more than `by` in a channel
// (with `slack`, from every pixel of SDL's within that many pixels), and the
// pixels SDL painted at all (not the ground).
struct Difference {
  int differ = 0, painted = 0;
};
Difference Draw(Engine& engine, Offscreen& direct, Offscreen& sdl, float by, int slack) {
  direct.Draw(engine);
  sdl.Draw(engine);
  Difference d;
  const Color ground = sdl.Pixel(2, 2);
  for (int y = 0; y < sdl.height(); ++y)
    for (int x = 0; x < sdl.width(); ++x) {
      const Color a = direct.Pixel(x, y);
      d.painted += !Near(sdl.Pixel(x, y), ground, 0.01f);
      bool near = Near(a, sdl.Pixel(x, y), by);
      for (int dy = -slack; dy <= slack && !near; ++dy)
        for (int dx = -slack; dx <= slack && !near; ++dx)
          near = Near(a, sdl.Pixel(x + dx, y + dy), by);
      d.differ += !near;
    }
  return d;
}

class DirectDrawing : public ::testing::Test {
 protected:
  DirectDrawing() {
    BuildMainCamera(t_.world());
    look::RegisterLook(t_.engine().painters());
  }

  GameObject& Tile(const char* material, Vec3 at) { return MakeTile(t_.world(), material, at); }

  Difference Compare(float by, int slack = 0) {
    return Draw(t_.engine(), direct_, sdl_, by, slack);
  }

  TestEngine t_{360, 640};
  Offscreen direct_{360, 640, false, true};
  Offscreen sdl_{360, 640, false, false};
};

TEST_F(DirectDrawing, TurningTilesMatchSdlsDrawingButAtTheirEdges) {
  // Tiles seen squarely and slanted (off centre), face up, turning, edge on
  // and face down: their sides are the triangles drawn directly.
  const Vec3 places[] = {{-0.9f, 0, 0.8f},  {0, 0, 0.8f},  {0.9f, 0, 0.8f},
                         {-0.9f, 0, -0.8f}, {0, 0, -0.8f}, {0.9f, 0, -0.8f}};
  std::vector<GameObject*> tiles;
  for (const Vec3& at : places) tiles.push_back(&Tile("mjpng_cc", at));
  for (float turn : {0.0f, 25.0f, 45.0f, 70.0f, 90.0f, 135.0f, 180.0f}) {
    for (size_t i = 0; i < tiles.size(); ++i)
      tiles[i]->SetEulerAngles({270 + turn + 5.0f * static_cast<float>(i), 180, 0});
    const Difference d = Compare(0.02f);
    EXPECT_GT(d.painted, 6000) << turn;
    EXPECT_LT(d.differ, d.painted / 50) << "at " << turn << " degrees";
  }
  direct_.Keep("direct_tiles");
}

TEST_F(DirectDrawing, PicturesTurnedAndTintedMatchSdlsCopies) {
  // The windmill's fan over a tile, turned or not, plain and tinted and
  // faded: copies blended over what is drawn, and turned copies.
  Tile("mjpng_cc", {0, 0, 0.3f}).SetEulerAngles({270, 180, 0});
  GameObject& fan = t_.world().CreateObject("Fan");
  auto& sr = fan.AddComponent<SpriteRenderer>();
  sr.sprite = std::make_shared<Sprite>(Sprite{"play_windmill_fan", {1.2f, 1.2f}});
  fan.SetPosition({0, 0.5f, 0});
  for (const Color tint : {Color{1, 1, 1, 1}, Color{1, 0.5f, 0.3f, 0.6f}}) {
    sr.color = tint;
    for (float angle : {0.0f, 0.5f, 30.0f, 90.0f, 137.5f, 300.0f}) {
      fan.SetEulerAngles({90, 0, angle});
      // SDL places its turned copy on whole pixels: the thin blades may lie
      // a pixel apart.
      const bool turned = angle != 0;
      const Difference d = Compare(turned ? 0.06f : 0.02f, turned ? 1 : 0);
      EXPECT_GT(d.painted, 4000) << angle;
      EXPECT_LT(d.differ, d.painted / (turned ? 25 : 100))
          << "at " << angle << " degrees, alpha " << tint.a;
    }
  }
  direct_.Keep("direct_fan");
}

TEST_F(DirectDrawing, LinesParticlesAndSlantedFacesMatchSdls) {
  // A link line (blended flat triangles), sparks added and turning (turned
  // scaled copies as textured triangles, added), and a tile turned about
  // the view's axis (its face textured triangles).
  Tile("mjpng_cc", {0.6f, 0, -0.6f}).SetEulerAngles({270, 160, 25});
  GameObject& line = t_.world().CreateObject("Line");
  auto& lr = line.AddComponent<LineRenderer>();
  lr.SetPositionCount(3);
  lr.SetPosition(0, {-1, 0.2f, -1});
  lr.SetPosition(1, {1, 0.2f, -0.8f});
  lr.SetPosition(2, {1, 0.2f, 1});
  lr.startWidth = lr.endWidth = 0.06f;
  lr.color = Color{1, 0.8f, 0.2f, 0.9f};
  for (const auto kind : {look::Particles::Dots, look::Particles::Sparkles}) {
    GameObject& sparks = t_.world().CreateObject("Sparks");
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.startLifetime = 2;
    ps.startSpeed = 1.5f;
    ps.startSize = 0.1f;
    ps.startColor = Color{1, 0.7f, 0.2f, 1};
    ps.burstCount = 40;
    look::SetParticles(ps, kind);
    ps.spins = true;
    sparks.SetPosition({-0.4f, 0.3f, 0.4f});
  }
  for (int step = 0; step < 3; ++step) {
    t_.Frames(10);
    const Difference d = Compare(0.06f, 1);
    EXPECT_GT(d.painted, 3000) << step;
    EXPECT_LT(d.differ, d.painted / 40) << "step " << step;
  }
  direct_.Keep("direct_lines");
}

// A partial redraw repaints what changed under a clip: the part must be the same pixels as
// the whole drawn at once, or a seam shows where the clip ran. Each draw is made whole and in
// small clips (13 x 11 pixels) on a ground, for many places and angles.
class DirectDrawingParts : public ::testing::Test {
 protected:
  static constexpr int kSide = 160, kPicture = 64;
  static constexpr std::uint32_t kGround = 0xFF204060u;
  DirectDrawingParts() : picture_(kPicture * kPicture) {
    for (int i = 0; i < kPicture * kPicture; ++i)  // every pixel its own colour, a third half clear
      picture_[static_cast<size_t>(i)] =
          (i % 3 ? 0xFF000000u : 0x80000000u) | (i * 2654435761u >> 8);
  }
  using Draw = std::function<void(const sdl::raster::Target&, int step)>;
  // Pixels the clips changed; `drawn_` counts those the draws painted.
  int ClipsChange(const Draw& draw) {
    int differ = 0;
    for (int step = 0; step < 52; ++step) {
      auto at = [&](std::vector<std::uint32_t>& pixels, SDL_Rect clip) {
        draw(sdl::raster::Target{pixels.data(), kSide, kSide, kSide, clip}, step);
      };
      std::vector<std::uint32_t> whole(kSide * kSide, kGround), parts = whole;
      at(whole, SDL_Rect{0, 0, kSide, kSide});
      for (int x = 0; x < kSide; x += 13)
        for (int y = 0; y < kSide; y += 11)
          at(parts, SDL_Rect{x, y, std::min(13, kSide - x), std::min(11, kSide - y)});
      for (size_t i = 0; i < whole.size(); ++i) {
        differ += whole[i] != parts[i];
        drawn_ += whole[i] != kGround;
      }
    }
    return differ;
  }
  sdl::raster::Source source() const {
    return sdl::raster::Source{picture_.data(), kPicture, kPicture, kPicture};
  }
  std::vector<std::uint32_t> picture_;
  long drawn_ = 0;
};

TEST_F(DirectDrawingParts, ATurnedCopyInAClipMatchesTheWhole) {
  // Blended and added, plain, tinted and faded, near its size and enlarged
  // (a sparkle): a clip moves where a row's four-pixel steps fall and which
  // pixels are put one by one, which must not show.
  struct Case {
    SDL_BlendMode blend;
    SDL_Color mod;
    float scale;
  };
  const SDL_Color plain{255, 255, 255, 255}, tint{230, 120, 40, 170};
  for (const Case c :
       {Case{SDL_BLENDMODE_BLEND, plain, 1.2f}, Case{SDL_BLENDMODE_BLEND, tint, 1.2f},
        Case{SDL_BLENDMODE_ADD, plain, 1.2f}, Case{SDL_BLENDMODE_ADD, tint, 2.3f}}) {
    drawn_ = 0;
    const int changed = ClipsChange([&](const sdl::raster::Target& t, int step) {
      const int turn = step * 7;
      const float w = 68 * c.scale, h = 64 * c.scale;
      const SDL_FRect dst{80 - w / 2 + 0.13f * static_cast<float>(turn % 9), 78.8f - h / 2, w, h};
      sdl::raster::CopyTurned(t, source(), dst, turn + 0.37 * (turn % 5), c.blend, c.mod);
    });
    EXPECT_EQ(changed, 0) << "pixels a clip changed, blend " << c.blend << ", scale " << c.scale;
    EXPECT_GT(drawn_, 0);
  }
}

TEST_F(DirectDrawingParts, CopiesInAClipMatchTheWhole) {
  // Copied, blended and added, plain and tinted, at their size, scaled and
  // four times as big (a backdrop): a clip moves where a row's four-pixel
  // steps fall, which must not show.
  enum class Size { Own, Scaled, Fourfold };
  struct Case {
    SDL_BlendMode blend;
    SDL_Color mod;
    Size size;
  };
  const SDL_Color plain{255, 255, 255, 255}, tint{230, 120, 40, 170};
  for (const Case c :
       {Case{SDL_BLENDMODE_NONE, plain, Size::Own}, Case{SDL_BLENDMODE_BLEND, plain, Size::Own},
        Case{SDL_BLENDMODE_BLEND, tint, Size::Own}, Case{SDL_BLENDMODE_ADD, tint, Size::Own},
        Case{SDL_BLENDMODE_BLEND, plain, Size::Scaled},
        Case{SDL_BLENDMODE_BLEND, tint, Size::Scaled},
        Case{SDL_BLENDMODE_NONE, plain, Size::Fourfold}}) {
    drawn_ = 0;
    const int changed = ClipsChange([&](const sdl::raster::Target& t, int step) {
      const SDL_Rect src{step % 5, step % 3, kPicture - 7, kPicture - 2};
      const float x = 10.5f + static_cast<float>(step);
      if (c.size == Size::Own)
        sdl::raster::Copy(t, source(), src, 30 + step, 40 + step / 2, c.blend, c.mod);
      else if (c.size == Size::Scaled)
        sdl::raster::CopyScaled(t, source(), src, SDL_FRect{x, 20, 97.3f, 70.8f}, c.blend, c.mod);
      else
        sdl::raster::CopyScaled(t, source(), SDL_Rect{step % 7, 9, 37, 25},
                                SDL_FRect{x - 30, 7, 37 * 4, 25 * 4}, c.blend, c.mod);
    });
    EXPECT_EQ(changed, 0) << "pixels a clip changed, blend " << c.blend << ", size "
                          << static_cast<int>(c.size);
    EXPECT_GT(drawn_, 0);
  }
}

TEST_F(DirectDrawingParts, TrianglesInAClipMatchTheWhole) {
  // Flat (the boxes' sides: opaque, colours between the corners), blended
  // and textured triangles, corners anywhere.
  struct Case {
    SDL_BlendMode blend;
    bool textured;
  };
  for (const Case c : {Case{SDL_BLENDMODE_NONE, false}, Case{SDL_BLENDMODE_BLEND, false},
                       Case{SDL_BLENDMODE_ADD, false}, Case{SDL_BLENDMODE_BLEND, true}}) {
    drawn_ = 0;
    const sdl::raster::Source pic = source();
    const int changed = ClipsChange([&](const sdl::raster::Target& t, int step) {
      const float a = static_cast<float>(step) * 0.41f;
      auto corner = [&](float turn, float r, Uint8 shade, float u, float v) {
        return SDL_Vertex{SDL_FPoint{80 + r * std::cos(a + turn), 80 + r * std::sin(a + turn)},
                          SDL_Color{shade, static_cast<Uint8>(255 - shade), 90, 200},
                          SDL_FPoint{u, v}};
      };
      const SDL_Vertex v[3] = {corner(0, 70, 250, 0, 0), corner(2.1f, 30, 10, 1, 0.2f),
                               corner(4, 55, 128, 0.3f, 1)};
      sdl::raster::DrawTriangles(t, v, 3, c.blend, c.textured ? &pic : nullptr);
    });
    EXPECT_EQ(changed, 0) << "pixels a clip changed, blend " << c.blend
                          << (c.textured ? ", textured" : "");
    EXPECT_GT(drawn_, 0);
  }
}

TEST(DirectDrawingCopies, BlendedCopiesLeaveOutOnlyWhatIsClear) {
  // A soft round spot with a clear surround, its rows measured as the art
  // cache measures them: blended and added, copied whole and in parts, it
  // paints the same with the rows known as without.
  constexpr int kPicture = 40, kSide = 96;
  Canvas spot(kPicture, kPicture);
  for (int y = 0; y < kPicture; ++y)
    for (int x = 0; x < kPicture; ++x) {
      const float r = std::hypot(static_cast<float>(x) - 19.5f, static_cast<float>(y) - 21.0f);
      const auto a = static_cast<std::uint32_t>(std::clamp(255 - r * 14, 0.0f, 255.0f));
      spot.data()[y * kPicture + x] =
          (a << 24) | (static_cast<std::uint32_t>(x * 6) << 8) | 0x400000u;
    }
  const std::vector<std::uint16_t> rows = sdl::PaintedRows(spot);
  const sdl::raster::Source plain{spot.data(), kPicture, kPicture, kPicture};
  sdl::raster::Source known = plain;
  known.rows = rows.data();
  int differ = 0;
  for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD})
    for (const SDL_Color mod : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 90, 255, 140}})
      for (int at = -20; at < kSide; at += 9) {
        std::vector<std::uint32_t> a(kSide * kSide, 0xFF336699u), b = a;
        const SDL_Rect src{at % 7, at % 5 + 3, kPicture - 8, kPicture - 3};
        for (auto* pixels : {&a, &b}) {
          const sdl::raster::Target t{pixels->data(), kSide, kSide, kSide,
                                      SDL_Rect{5, 3, kSide - 11, kSide - 4}};
          sdl::raster::Copy(t, pixels == &a ? plain : known, src, at, at / 2 + 10, blend, mod);
        }
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
      }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(rows[0], 0);  // the top row is all clear
}

TEST(DirectDrawingCopies, ATurnedCopyToldHowFarItsPixelsReachPaintsTheSame) {
  // A spot with a clear surround, turned and scaled as sparkles and the fan
  // are: told the circle its painted pixels reach (to their far corners,
  // scaled as drawn, a pixel more), it walks less and paints the same.
  constexpr int kPicture = 40, kSide = 160;
  Canvas spot(kPicture, kPicture);
  float far = 0;
  for (int y = 0; y < kPicture; ++y)
    for (int x = 0; x < kPicture; ++x) {
      const float r = std::hypot(static_cast<float>(x) - 19.5f, static_cast<float>(y) - 21.0f);
      const auto a = static_cast<std::uint32_t>(std::clamp(255 - r * 14, 0.0f, 255.0f));
      spot.data()[y * kPicture + x] = (a << 24) | (static_cast<std::uint32_t>(x * 6) << 8) | 0x40u;
      if (a > 0)
        far = std::max(far, std::hypot(std::max(std::abs(x - 20.0f), std::abs(x + 1 - 20.0f)),
                                       std::max(std::abs(y - 20.0f), std::abs(y + 1 - 20.0f))));
    }
  const sdl::raster::Source source{spot.data(), kPicture, kPicture, kPicture};
  int differ = 0, painted = 0;
  for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD})
    for (const float scale : {1.0f, 1.7f, 3.5f})
      for (int step = 0; step < 12; ++step) {
        std::vector<std::uint32_t> a(kSide * kSide, 0xFF336699u), b = a;
        const float w = kPicture * scale;
        const SDL_FRect dst{80.3f - w / 2 + static_cast<float>(step), 79.6f - w / 2, w, w};
        const double turn = step * 31.7;
        for (auto* pixels : {&a, &b}) {
          const sdl::raster::Target t{pixels->data(), kSide, kSide, kSide,
                                      SDL_Rect{3, 5, kSide - 9, kSide - 12}};
          sdl::raster::CopyTurned(t, source, dst, turn, blend, SDL_Color{255, 200, 120, 230},
                                  pixels == &a ? 0.0f : far * scale + 1);
        }
        for (size_t i = 0; i < a.size(); ++i) {
          differ += a[i] != b[i];
          painted += a[i] != 0xFF336699u;
        }
      }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(painted, 0);
}

TEST(DirectDrawingGame, FramesOfADealMatchSdlsDrawing) {
  // The whole game screen while a board is dealt (tiles sliding in and
  // turning, the windmill, the bar and buttons), large enough to be drawn
  // in bands on threads.
  TestEngine t(600, 960);
  Offscreen direct(600, 960, false, true), sdl(600, 960, false, false);
  RegisterGameContent(t.engine());
  MenuScript::SelStyle = 0;
  MenuScript::SelLevel = 0;
  t.world().LoadSceneNow("MainGame");
  for (int f = 0; f < 300; f += 25) {
    t.Frames(25);
    const Difference d = Draw(t.engine(), direct, sdl, 0.06f, 1);
    EXPECT_LT(d.differ, 600 * 960 / 1000) << "frame " << f;
  }
  direct.Keep("direct_deal");
}

}  // namespace
}  // namespace pp::test
