// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The picture cache with its worker: big pictures reach their textures a band
// of rows per frame, and what arrives is the picture as painted.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "look/look.hpp"
#include "look/picture_names.hpp"
#include "platform/sdl/art_cache.hpp"

namespace pp::sdl {
namespace {

class ArtCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TTF_WasInit()) TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    art_ = std::make_unique<ArtCache>(renderer_, FindFontFiles(nullptr), /*useWorker=*/true);
    look::RegisterLook(painters_);
    art_->SetPainters(&painters_);
  }
  // The back of the tile set whose face `face` is.
  std::string BackOf(const std::string& face) const { return painters_.Picture(face)->back; }
  void TearDown() override {
    art_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // Asks for the picture once a frame until it is there.
  const CachedPicture* AwaitPicture(const std::string& name, int w, int h) {
    for (int i = 0; i < 3000; ++i) {
      art_->BeginFrame(++frame_);
      if (const CachedPicture* pic = art_->Picture(name, w, h)) return pic;
      SDL_Delay(1);
    }
    return nullptr;
  }
  std::uint32_t Shown(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
  }

  static constexpr int kW = 640, kH = 900;  // more pixels than one frame uploads
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ArtCache> art_;
  std::uint64_t frame_ = 0;
  Fonts fonts_{FindFontFiles(nullptr)};
  Painters painters_;
};

TEST_F(ArtCacheTest, ABigPictureArrivesWholeAfterItsBands) {
  // Until it is there, each frame that asks for it counts it as missing.
  art_->BeginFrame(++frame_);
  ASSERT_EQ(art_->Picture("playback", kW, kH), nullptr);
  EXPECT_EQ(art_->misses(), 1);
  const CachedPicture* pic = AwaitPicture("playback", kW, kH);
  EXPECT_EQ(art_->misses(), 0);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->width, kW);
  EXPECT_EQ(pic->height, kH);
  EXPECT_TRUE(pic->opaque);
  // Every row went to its own place: the texture shows the painted picture.
  SDL_RenderCopy(renderer_, pic->texture, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  Canvas painted(kW, kH);
  painters_.PainterOf("playback")(fonts_, painted);
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; x += 7)
      differ += (Shown(x, y) & 0xFFFFFF) != (painted.data()[y * kW + x] & 0xFFFFFF);
  EXPECT_EQ(differ, 0);
}

TEST_F(ArtCacheTest, SeeThroughPicturesAreBlendedAndPrefetchedOnesArriveUnasked) {
  const CachedPicture* panel = AwaitPicture("dialog_run_won", kW, kH);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->opaque);  // its rounded corners show what is under them
  // A prefetched picture is painted and uploaded by the frames alone.
  const std::size_t before = art_->pictureCount();
  art_->Prefetch("menu_background", kW, kH);
  for (int i = 0; i < 3000 && art_->pictureCount() == before; ++i) {
    art_->BeginFrame(++frame_);
    SDL_Delay(1);
  }
  EXPECT_EQ(art_->pictureCount(), before + 1);
  art_->BeginFrame(++frame_);
  const CachedPicture* bg = art_->Picture("menu_background", kW, kH);
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->opaque);
}

TEST_F(ArtCacheTest, WhileAheadOnlyEveryPictureIsQueuedAndNoneIsPaintedNow) {
  // A small picture is painted at once when asked for; ahead only, even it
  // is left to the worker, and glyphs too.
  art_->BeginFrame(++frame_);
  art_->SetAheadOnly(true);
  EXPECT_EQ(art_->Picture("button_easy", 120, 40), nullptr);
  EXPECT_EQ(art_->Glyph(U'E', 30, ArtCache::GlyphKind::Fill), nullptr);
  art_->SetAheadOnly(false);
  EXPECT_EQ(art_->misses(), 0);  // nothing a shown frame waits for
  EXPECT_TRUE(art_->Busy());
  const std::size_t before = art_->pictureCount();
  for (int i = 0; i < 3000 && art_->pictureCount() < before + 2; ++i) {
    art_->BeginFrame(++frame_);
    SDL_Delay(1);
  }
  EXPECT_EQ(art_->pictureCount(), before + 2);
  // Once there, they are what is asked for later, ahead only or not.
  art_->SetAheadOnly(true);
  const CachedPicture* button = art_->Picture("button_easy", 120, 40);
  art_->SetAheadOnly(false);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button, art_->Picture("button_easy", 120, 40));
}

TEST_F(ArtCacheTest, BigPicturesOnlyEarlierScenesAskedForGoOnceTheNextHasAskedForItsOwn) {
  const CachedPicture* backdrop = AwaitPicture("menu_background", kW, kH);
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(AwaitPicture("playback", kW, kH), nullptr);
  ASSERT_NE(art_->Picture("button_easy", 120, 40), nullptr);  // a small one
  const std::size_t bigBytes = static_cast<std::size_t>(kW) * kH * 4;
  const std::size_t smallBytes = art_->bytes() - 2 * bigBytes;
  // Asked for by this scene, still on its way when the next is shown.
  art_->Prefetch("dialog_run_won", kW, kH);
  art_->SceneChanged();
  // The next scene shows the felt, not the menu's backdrop; in its first
  // frame every picture is kept.
  art_->BeginFrame(++frame_);
  ASSERT_NE(art_->Picture("playback", kW, kH), nullptr);
  EXPECT_EQ(art_->pictureCount(), 3u);
  for (int i = 0; i < 3000 && art_->Busy(); ++i) {
    art_->BeginFrame(++frame_);
    art_->Picture("playback", kW, kH);
    SDL_Delay(1);
  }
  EXPECT_FALSE(art_->Busy());
  EXPECT_EQ(art_->pictureCount(), 2u);  // the felt and the small button
  EXPECT_EQ(art_->bytes(), bigBytes + smallBytes);
  // Asked for again, the backdrop is painted again.
  const CachedPicture* again = AwaitPicture("menu_background", kW, kH);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, kW);
  EXPECT_NE(again->id, 0u);
  EXPECT_EQ(art_->pictureCount(), 3u);
}

TEST_F(ArtCacheTest, ANewScenesBigPicturesAreMadeOnceTheLastScenesHaveGone) {
  // Two screens' backdrops are not held at once at a scene change: in the
  // next scene's first frame its own big picture is only asked for, the
  // menu's backdrop goes at that frame's end, and the felt follows.
  ASSERT_NE(AwaitPicture("menu_background", kW, kH), nullptr);
  art_->EndFrame();
  art_->SceneChanged();
  art_->BeginFrame(++frame_);
  EXPECT_EQ(art_->Picture("playback", kW, kH), nullptr);
  EXPECT_EQ(art_->misses(), 1);
  EXPECT_FALSE(art_->Busy());  // nothing painted beside the menu's backdrop
  EXPECT_EQ(art_->pictureCount(), 1u);
  art_->EndFrame();
  EXPECT_EQ(art_->pictureCount(), 0u);
  EXPECT_EQ(art_->bytes(), 0u);
  const CachedPicture* felt = AwaitPicture("playback", kW, kH);
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->width, kW);
}

TEST_F(ArtCacheTest, WhileHeldWhatWouldBePaintedNowComesFromTheWorker) {
  // A small picture and the first back of a set are painted at once when
  // asked for; held, they are missing until the worker has painted them.
  const std::string back = BackOf("mjpng_w1");
  auto ask = [&] {
    art_->BeginFrame(++frame_);
    art_->SetHeld(true);
    std::pair<const CachedPicture*, const CachedPicture*> got{
        art_->Picture(look::pic::kButtonEasy, 120, 40), art_->TurningBack(back, 60, 80)};
    art_->SetHeld(false);
    return got;
  };
  auto [button, tileBack] = ask();
  EXPECT_EQ(button, nullptr);
  EXPECT_EQ(tileBack, nullptr);
  EXPECT_GE(art_->misses(), 2);
  for (int i = 0; i < 3000 && (!button || !tileBack); ++i) {
    SDL_Delay(1);
    std::tie(button, tileBack) = ask();
  }
  ASSERT_NE(button, nullptr);
  ASSERT_NE(tileBack, nullptr);
  EXPECT_EQ(art_->misses(), 0);
  EXPECT_EQ(tileBack->width, 60);
  // Not held, a picture not painted yet is painted at once, as before.
  art_->BeginFrame(++frame_);
  EXPECT_NE(art_->Picture(look::pic::kButtonHard, 120, 40), nullptr);
  EXPECT_EQ(art_->misses(), 0);
}

TEST_F(ArtCacheTest, AnotherSizeStandsInWhileANewSizeIsPainted) {
  const CachedPicture* first = nullptr;
  for (int i = 0; i < 3000 && !first; ++i) {
    art_->BeginFrame(++frame_);
    first = art_->TurningBack(BackOf("mjpng_w1"), 60, 80);
  }
  ASSERT_NE(first, nullptr);
  // A new size shows the last one (drawn scaled) and counts as missing
  // until the worker has painted it.
  art_->BeginFrame(++frame_);
  const CachedPicture* standIn = art_->TurningBack(BackOf("mjpng_w1"), 64, 84);
  ASSERT_EQ(standIn, first);
  EXPECT_EQ(art_->misses(), 1);
  const CachedPicture* exact = nullptr;
  for (int i = 0; i < 3000 && (!exact || exact->width != 64); ++i) {
    art_->BeginFrame(++frame_);
    exact = art_->TurningBack(BackOf("mjpng_w1"), 64, 84);
    SDL_Delay(1);
  }
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 64);
  EXPECT_EQ(exact->height, 84);
  EXPECT_EQ(art_->misses(), 0);
  // Another family never stands in: the first back of a set is painted at once.
  art_->BeginFrame(++frame_);
  const CachedPicture* summer = art_->TurningBack(BackOf("Summer_01"), 64, 84);
  ASSERT_NE(summer, nullptr);
  EXPECT_EQ(summer->width, 64);
}

TEST(ArtCacheBudget, PicturesNotUsedLatelyGoFirstWhenOverTheBudget) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    ArtCache art(renderer, FindFontFiles(nullptr), /*useWorker=*/false);
    constexpr std::size_t kOne = 100 * 100 * 4;
    art.SetMemoryBudget(3 * kOne);
    const Painter square = [](Fonts&) { return Painted{Canvas(100, 100), {}}; };
    std::uint64_t frame = 0;
    auto use = [&](std::initializer_list<const char*> keys) {
      art.BeginFrame(++frame);
      std::vector<std::uint64_t> ids;
      for (const char* k : keys) ids.push_back(art.Custom(k, square)->id);
      art.EndFrame();
      return ids;
    };
    const std::uint64_t a = use({"a", "b", "c"})[0];
    for (int i = 0; i < 5; ++i) use({"b", "c"});
    use({"b", "c", "d"});  // over the budget: "a" has not been used for a while
    EXPECT_EQ(art.pictureCount(), 3u);
    EXPECT_EQ(art.bytes(), 3 * kOne);
    // Pictures in use stay, even beyond the budget; one painted again is a
    // new picture to the draw list.
    const std::vector<std::uint64_t> ids = use({"a", "b", "c", "d"});
    EXPECT_NE(ids[0], a);
    EXPECT_EQ(art.pictureCount(), 4u);
    EXPECT_EQ(art.bytes(), 4 * kOne);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SolidInterior, IsTheLargestEvenlyInsetOpaqueBox) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<std::pair<int, int>> seeThrough;  // pixels made transparent
    SDL_Rect expect;
  };
  const std::vector<Case> cases = {
      {"all opaque", 8, 6, {}, {0, 0, 8, 6}},
      {"one corner", 8, 6, {{0, 0}}, {1, 1, 6, 4}},
      {"two in from the right edge", 10, 10, {{8, 5}}, {2, 2, 6, 6}},
      {"the middle", 9, 9, {{4, 4}}, {0, 0, 0, 0}},
      {"a strip", 7, 1, {{0, 0}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Canvas canvas(c.w, c.h, Color{1, 1, 1, 1});
    for (auto [x, y] : c.seeThrough) canvas.data()[y * c.w + x] = 0x00FFFFFF;
    const SDL_Rect r = SolidInterior(canvas);
    EXPECT_TRUE(r.x == c.expect.x && r.y == c.expect.y && r.w == c.expect.w && r.h == c.expect.h)
        << c.what << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

TEST(PaintedRows, AreWhereEachRowIsNotClear) {
  // A 6 x 4 picture, clear but where marked: per row its first pixel that
  // is not clear and one past its last (a faint pixel counts).
  const char* rows[] = {"..##..", "......", "#....o", ".o#..."};
  Canvas canvas(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      canvas.data()[y * 6 + x] = rows[y][x] == '#'   ? 0xFF102030u
                                 : rows[y][x] == 'o' ? 0x01FFFFFFu
                                                     : 0;
  EXPECT_EQ(PaintedRows(canvas), (std::vector<std::uint16_t>{2, 4, 0, 0, 0, 6, 1, 3}));
}

TEST(PaintPlainRows, EveryPixelBesideTheBoxesIsItsRowsColour) {
  // Painted 7 rows at a time (not a divisor of any height here), so a shape
  // crosses bands. Beside the boxes each row is its colour; the boxes are
  // within the part, top to bottom, and share no row; round and thin shapes
  // on a gradient keep only a little of the part.
  auto sky = [](Canvas& c) {
    c.FillGradient(Rgb(120, 200, 240), Rgb(200, 236, 250));
    c.FillRect(0, 40, 90, 60, Rgb(70, 170, 210, 0.55f));
  };
  auto sun = [sky](Canvas& c) {
    sky(c);
    c.FillCircleGradient(80, 12, 24, Rgb(255, 246, 190, 0.95f), Rgb(255, 240, 170, 0));
    c.Line(10, 70, 40, 70, 2, Color{1, 1, 1, 0.25f});
    c.FillEllipse(45, 122, 80, 12, Rgb(246, 222, 170));
  };
  struct Case {
    const char* what;
    int w, h;
    SDL_Rect part;
    std::function<void(Canvas&)> paint;
    int boxes;        // how many at least
    int mostPercent;  // of the part's pixels in boxes
  };
  const std::vector<Case> cases = {
      {"a sky with a sun, a line and sand", 90, 120, {0, 0, 90, 120}, sun, 3, 40},
      {"the same seen in part", 90, 120, {12, 5, 60, 100}, sun, 2, 40},
      {"rows of one colour only", 90, 120, {0, 0, 90, 120}, sky, 0, 0},
      {"see-through rows",
       40,
       30,
       {0, 0, 40, 30},
       [](Canvas& c) {
         c.FillGradient(Rgb(20, 40, 60, 0.3f), Rgb(60, 40, 20, 0.6f));
         c.FillCircle(30, 15, 6, Rgb(255, 255, 255, 0.5f));
       },
       1,
       50},
      {"a shape at the left edge",
       60,
       50,
       {0, 0, 60, 50},
       [](Canvas& c) {
         c.FillGradient(Rgb(0, 0, 0), Rgb(255, 255, 255));
         c.FillCircle(0, 25, 10, Rgb(255, 0, 0));
       },
       1,
       100},
      {"no row alike",
       30,
       20,
       {0, 0, 30, 20},
       [](Canvas& c) {
         for (int y = 0; y < c.height(); ++y)
           for (int x = 0; x < c.width(); ++x) c.Blend(x, y, Rgb(x * 8, y * 12, 90), 1);
       },
       1,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Painted rows = PaintPlainRows(c.w, c.h, c.part, c.paint, 7);
    ASSERT_EQ(rows.canvas.width(), 1);
    ASSERT_EQ(rows.canvas.height(), c.part.h);
    Canvas whole = Canvas::Part(c.w, c.h, c.part.x, c.part.y, c.part.w, c.part.h);
    c.paint(whole);
    std::vector<int> boxOfRow(static_cast<size_t>(c.part.h), -1);
    long kept = 0;
    for (size_t i = 0; i < rows.boxes.size(); ++i) {
      const SDL_Rect& b = rows.boxes[i];
      ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.w > 0 && b.h > 0 && b.x + b.w <= c.part.w &&
                  b.y + b.h <= c.part.h);
      for (int y = b.y; y < b.y + b.h; ++y) {
        EXPECT_EQ(boxOfRow[static_cast<size_t>(y)], -1) << "row " << y << " in two boxes";
        boxOfRow[static_cast<size_t>(y)] = static_cast<int>(i);
      }
      kept += static_cast<long>(b.w) * b.h;
    }
    int wrong = 0;
    for (int y = 0; y < c.part.h; ++y)
      for (int x = 0; x < c.part.w; ++x) {
        const int i = boxOfRow[static_cast<size_t>(y)];
        const SDL_Rect* b = i >= 0 ? &rows.boxes[static_cast<size_t>(i)] : nullptr;
        if (b && x >= b->x && x < b->x + b->w) continue;
        wrong += whole.data()[y * c.part.w + x] != rows.canvas.data()[y];
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(static_cast<int>(rows.boxes.size()), c.boxes);
    EXPECT_LE(kept * 100, static_cast<long>(c.mostPercent) * c.part.w * c.part.h);
  }
}

}  // namespace
}  // namespace pp::sdl
