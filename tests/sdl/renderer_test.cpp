// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The renderer on small scenes of its own: boxes seen through the camera,
// lines, UI buttons, and frames that need no drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "look/look.hpp"
#include "look/picture_names.hpp"
#include "platform/physics.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "state/tile_sets.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

constexpr Vec3 kFaceUp{270, 180, 0};
constexpr Vec3 kFaceDown{90, 180, 0};

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() {
    BuildMainCamera(t_.world());
    look::RegisterLook(t_.engine().painters());
  }

  GameObject& Tile(const char* material, Vec3 at, Vec3 euler) {
    return MakeTile(t_.world(), material, at, euler);
  }
  Vec3 Screen(Vec3 world) {
    const sdl::View v = sdl::MakeView(*MainCamera(), off_.width(), off_.height());
    return v.Project(world);
  }
  // Height in pixels of the painted (non-background) column through x.
  int PaintedHeight(int x, int yFrom, int yTo) {
    const Color bg = off_.Pixel(5, 5);
    int n = 0;
    for (int y = yFrom; y < yTo; ++y) n += !Near(off_.Pixel(x, y), bg, 0.03f);
    return n;
  }

  TestEngine t_{720, 1280};
  Offscreen off_{720, 1280};
};

TEST_F(RendererTest, FaceUpTileShowsItsPictureAndFaceDownItsBack) {
  Tile("mjpng_cc", {-0.5f, 0, 0}, kFaceUp);
  Tile("mjpng_cc", {0.5f, 0, 0}, kFaceDown);
  off_.Draw(t_.engine());
  off_.Keep("renderer_tiles");
  const Vec3 up = Screen({-0.5f, 0, 0}), down = Screen({0.5f, 0, 0});
  // The red dragon's face: ivory with red strokes.
  int red = 0, ivory = 0;
  for (int y = static_cast<int>(up.y) - 20; y < static_cast<int>(up.y) + 20; ++y)
    for (int x = static_cast<int>(up.x) - 15; x < static_cast<int>(up.x) + 15; ++x) {
      const Color p = off_.Pixel(x, y);
      red += p.r > 0.6f && p.g < 0.35f;
      ivory += p.r > 0.85f && p.g > 0.8f && p.b > 0.65f;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(ivory, 200);
  // The back is the Mahjong set's deep blue.
  const Color back = off_.Average(static_cast<int>(down.x) - 6, static_cast<int>(down.y) - 6,
                                  static_cast<int>(down.x) + 6, static_cast<int>(down.y) + 6);
  EXPECT_GT(back.b, back.r + 0.2f);
  EXPECT_GT(back.b, back.g);
}

TEST_F(RendererTest, ATurningTileIsSeenEdgeOn) {
  GameObject& tile = Tile("mjpng_w1", {0, 0, 0}, kFaceUp);
  const Vec3 c = Screen({0, 0, 0});
  off_.Draw(t_.engine());
  const int flat = PaintedHeight(static_cast<int>(c.x), static_cast<int>(c.y) - 120,
                                 static_cast<int>(c.y) + 120);
  tile.SetEulerAngles({0, 180, 0});  // halfway between face up and face down
  off_.Draw(t_.engine());
  off_.Keep("renderer_turning");
  const int edgeOn = PaintedHeight(static_cast<int>(c.x), static_cast<int>(c.y) - 120,
                                   static_cast<int>(c.y) + 120);
  EXPECT_GT(flat, 40);
  EXPECT_LT(edgeOn, flat * 2 / 3);
  EXPECT_GT(edgeOn, 3);
}

TEST_F(RendererTest, ATilePartWayThroughItsTurnShowsItsWholeFace) {
  // Turning about x the face keeps level top and bottom edges; it must stay
  // whole, with no gaps between its rows.
  GameObject& tile = Tile("mjpng_cc", {0.9f, 0, 0.6f}, kFaceUp);  // off centre: seen slanted
  const Vec3 c = Screen({0.9f, 0, 0.6f});
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  off_.Draw(t_.engine());
  const int flat = PaintedHeight(cx, cy - 120, cy + 120);
  for (float turn : {25.0f, 50.0f, 70.0f}) {
    tile.SetEulerAngles({270 + turn, 180, 0});
    off_.Draw(t_.engine());
    const Color bg = off_.Pixel(5, 5);
    int first = -1, last = -1, red = 0;
    for (int y = cy - 120; y < cy + 120; ++y)
      if (!Near(off_.Pixel(cx, y), bg, 0.03f)) (first < 0 ? first : last) = y, last = y;
    ASSERT_GE(first, 0) << turn;
    for (int y = first; y <= last; ++y)
      EXPECT_FALSE(Near(off_.Pixel(cx, y), bg, 0.03f)) << "a gap at row " << y << ", " << turn;
    for (int y = first; y <= last; ++y)
      for (int x = cx - 12; x <= cx + 12; ++x)
        red += off_.Pixel(x, y).r > 0.6f && off_.Pixel(x, y).g < 0.35f;
    EXPECT_GT(red, 10) << "the red dragon should still show at " << turn;
    EXPECT_GT(last - first + 1, flat / 3) << turn;
    off_.Keep("renderer_turn_" + std::to_string(static_cast<int>(turn)));
  }
}

TEST_F(RendererTest, ATileAtRestCastsItsShadowAroundItself) {
  // The shadow is drawn only where its tile does not hide it: it must still
  // show below the tile, and nothing of the ground may show through the tile.
  Tile("mjpng_w3", {0, 0, 0}, kFaceUp);
  off_.Draw(t_.engine());
  const Color ground = off_.Pixel(5, 5);
  const Vec3 c = Screen({0, 0, 0});
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  int bottom = cy;
  while (bottom < cy + 200 && !Near(off_.Pixel(cx, bottom), ground, 0.08f)) ++bottom;
  EXPECT_GT(bottom - cy, 20);
  // Just past the tile the ground is darkened by the shadow.
  const Color below = off_.Pixel(cx, bottom + 1);
  EXPECT_LT(Luma(below), Luma(ground) - 0.01f);
  for (int y = cy - 20; y < bottom - 4; ++y)
    EXPECT_FALSE(Near(off_.Pixel(cx, y), ground, 0.03f)) << "the ground shows at row " << y;
}

TEST_F(RendererTest, AFaceDownTileShowsItsBackUpright) {
  // The back is lit from above like everything else: lighter at the top.
  Tile("mjpng_cc", {0, 0, 0}, kFaceDown);
  off_.Draw(t_.engine());
  const Vec3 top = Screen({0, 0, 0.14f}), bottom = Screen({0, 0, -0.14f});
  const Color upper = off_.Average(static_cast<int>(top.x) - 8, static_cast<int>(top.y),
                                   static_cast<int>(top.x) + 8, static_cast<int>(top.y) + 6);
  const Color lower = off_.Average(static_cast<int>(bottom.x) - 8, static_cast<int>(bottom.y) - 6,
                                   static_cast<int>(bottom.x) + 8, static_cast<int>(bottom.y));
  EXPECT_GT(Luma(upper), Luma(lower) + 0.05f);
}

TEST_F(RendererTest, NearerBoxesAreDrawnOverFartherOnes) {
  // A card flown in over a tile hides it.
  Tile("mjpng_t5", {0, 0, 0}, kFaceUp);
  GameObject& card = t_.world().CreateObject("Card");
  auto& mr = card.AddComponent<MeshRenderer>();
  mr.kind = look::CardKind();
  mr.size = {0.3f, 0.4f, 0.04f};
  mr.materials = {Material{"bonus_hint", Color{}}};
  card.SetPosition({0, 0.4f, 0});
  card.SetEulerAngles(kFaceDown);
  off_.Draw(t_.engine());
  const Vec3 c = Screen({0, 0.4f, 0.14f});  // between the back's star and its edge
  const Color p = off_.Average(static_cast<int>(c.x) - 3, static_cast<int>(c.y) - 3,
                               static_cast<int>(c.x) + 3, static_cast<int>(c.y) + 3);
  EXPECT_GT(p.r, p.g + 0.2f) << "the card's red back should cover the tile";
}

TEST_F(RendererTest, LineStripsAreDrawnAtTheirWidth) {
  GameObject& obj = t_.world().CreateObject("Line");
  auto& line = obj.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {-1, 0, -1});
  line.SetPosition(1, {1, 0, -1});
  line.startWidth = line.endWidth = 0.08f;
  line.color = Color{1, 0.2f, 0.1f, 1};
  off_.Draw(t_.engine());
  const Vec3 mid = Screen({0, 0, -1});
  int red = 0;
  off_.Keep("renderer_line");
  for (int y = static_cast<int>(mid.y) - 30; y < static_cast<int>(mid.y) + 30; ++y)
    red += off_.Pixel(static_cast<int>(mid.x), y).r > 0.8f &&
           off_.Pixel(static_cast<int>(mid.x), y).b < 0.6f;
  const float expected = 0.08f * sdl::MakeView(*MainCamera(), 720, 1280).focal / mid.z;
  EXPECT_NEAR(red, expected, expected * 0.5f + 2);
  // A strip of width 0 (a line that has ended) shows nothing.
  line.startWidth = line.endWidth = 0;
  obj.MarkChanged();  // a field written directly
  off_.Draw(t_.engine());
  EXPECT_LT(off_.Pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)).r, 0.8f);
}

TEST_F(RendererTest, AButtonHeldDownLooksPressed) {
  GameObject& b = t_.world().CreateObject("Button");
  b.SetPosition({360, 640, 0});
  b.AddComponent<UiRect>().size = {200, 100};
  b.AddComponent<UiButton>().icon = "button_hint";
  off_.Draw(t_.engine());
  const Color up = off_.Average(300, 600, 420, 660);
  sdl::Overlay held;
  held.pointerHeld = true;
  held.pointer = {360, 640};
  off_.Draw(t_.engine(), held);
  const Color down = off_.Average(300, 600, 420, 660);
  EXPECT_LT(Luma(down), Luma(up) - 0.03f);
}

TEST(RendererFit, ASceneLaidOutForAnotherShapeIsShownWholeAndCentred) {
  // Laid out at 360 x 640, shown in a window twice as wide and 1.5 times as
  // tall: scaled by 1.5 and centred, with the camera's picture scaled alike.
  TestEngine t{360, 640};
  BuildMainCamera(t.world());
  look::RegisterLook(t.engine().painters());
  Offscreen off{720, 960};
  GameObject& b = t.world().CreateObject("Button");
  b.SetPosition({180, 320, 0});
  b.AddComponent<UiRect>().size = {120, 60};
  b.AddComponent<UiImage>().picture = "button_easy";
  off.Draw(t.engine());
  off.Keep("renderer_fit");
  const Color bar = off.Pixel(40, 480);  // left of the scene: the clear colour
  EXPECT_FALSE(Near(off.Average(300, 460, 420, 500), bar, 0.05f)) << "the button, scaled";
  EXPECT_TRUE(Near(off.Pixel(360 - 92, 480), bar, 0.02f)) << "wider than 1.5 x its width";
  const sdl::View view = sdl::MakeView(*MainCamera(), 360, 640, sdl::MakeFit(720, 960, 360, 640));
  const sdl::View laidOut = sdl::MakeView(*MainCamera(), 360, 640);
  const Vec3 p = view.Project({0.5f, 0, 0.5f}), q = laidOut.Project({0.5f, 0, 0.5f});
  EXPECT_NEAR(p.x, 90 + q.x * 1.5f, 0.01f);
  EXPECT_NEAR(p.y, q.y * 1.5f, 0.01f);
}

TEST_F(RendererTest, AMostlyOpaquePictureDrawnInPiecesShowsEveryPixel) {
  // The opaque middle is copied apart from the blended edges: no seam, no
  // offset, every pixel of the middle exactly the painted one.
  constexpr int kW = 300, kH = 260;
  GameObject& panel = t_.world().CreateObject("Panel");
  panel.SetPosition({360, 640, 0});
  panel.AddComponent<UiRect>().size = {kW, kH};
  panel.AddComponent<UiImage>().picture = "dialog_run_won";
  off_.Draw(t_.engine());
  Canvas painted(kW, kH);
  t_.engine().painters().PainterOf("dialog_run_won")(off_.art().fonts(), painted);
  const SDL_Rect solid = sdl::SolidInterior(painted);
  ASSERT_GT(solid.w * solid.h, kW * kH / 2);
  const int x0 = 360 - kW / 2, y0 = 1280 - 640 - kH / 2;
  int differ = 0;
  for (int y = solid.y; y < solid.y + solid.h; ++y)
    for (int x = solid.x; x < solid.x + solid.w; ++x) {
      const Color want = painted.At(x, y), got = off_.Pixel(x0 + x, y0 + y);
      differ += !Near(want, got, 1.5f / 255);
    }
  EXPECT_EQ(differ, 0);
  // The rounded corners still show what is behind them.
  EXPECT_TRUE(Near(off_.Pixel(x0, y0), off_.Pixel(5, 5), 0.02f));
}

TEST_F(RendererTest, ATurnedSpriteIsDrawnTurned) {
  GameObject& fan = t_.world().CreateObject("Fan");
  auto& sr = fan.AddComponent<SpriteRenderer>();
  sr.sprite = std::make_shared<Sprite>(Sprite{"play_windmill_fan", {1.2f, 1.2f}});
  fan.SetPosition({0, 0, 0});
  fan.SetEulerAngles({90, 0, 0});  // facing the camera above
  const Vec3 c = Screen({0, 0, 0});
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  constexpr int kBox = 400;  // the whole fan, however it is turned
  auto painted = [&](std::vector<bool>& mask) {
    const Color bg = off_.Pixel(5, 5);
    int n = 0;
    mask.assign(kBox * kBox, false);
    for (int y = 0; y < kBox; ++y)
      for (int x = 0; x < kBox; ++x)
        n += mask[static_cast<size_t>(y * kBox + x)] =
            !Near(off_.Pixel(cx - kBox / 2 + x, cy - kBox / 2 + y), bg, 0.03f);
    return n;
  };
  std::vector<bool> still, turned;
  off_.Draw(t_.engine());
  const int a = painted(still);
  fan.SetEulerAngles({90, 0, 30});
  EXPECT_TRUE(off_.Draw(t_.engine()));
  const int b = painted(turned);
  // As much of it shows, in other places.
  EXPECT_GT(a, 500);
  EXPECT_NEAR(b, a, a * 0.15);
  int moved = 0;
  for (size_t i = 0; i < still.size(); ++i) moved += still[i] != turned[i];
  EXPECT_GT(moved, a / 4);
}

TEST_F(RendererTest, ATurningPictureRepaintsOnlyWhereItsPixelsReach) {
  // The fan's blades reach the circle inside its square, the windmill's
  // tower its bottom corners: turned a step at a time over a tile, each is
  // repainted only about the circle its pixels reach, and every frame drawn
  // in part is the whole picture.
  Tile("qapng_01", {0, 0, 0}, kFaceUp);
  auto sprite = [&](const char* name, const char* picture, Vec2 size, Vec3 at) -> GameObject& {
    GameObject& obj = t_.world().CreateObject(name);
    obj.AddComponent<SpriteRenderer>().sprite = std::make_shared<Sprite>(Sprite{picture, size});
    obj.SetPosition(at);
    obj.SetEulerAngles({90, 0, 0});  // facing the camera above
    return obj;
  };
  GameObject& fan = sprite("Fan", look::pic::kPlayWindmillFan, {1.2f, 1.2f}, {0.2f, 0.5f, 0.1f});
  GameObject& tower = sprite("Tower", look::pic::kPlayWindmill, {1.2f, 1.6f}, {-0.9f, 0.5f, -1.6f});
  const float side =
      Screen(fan.TransformPoint({0.6f, 0, 0})).x - Screen(fan.TransformPoint({-0.6f, 0, 0})).x;
  ASSERT_GT(side, 100);
  off_.Draw(t_.engine());
  int wrong = 0;
  for (int step = 1; step <= 40; ++step) {
    const float degrees = static_cast<float>(step) * 9.3f;
    fan.SetEulerAngles({90, 0, degrees});
    if (step % 4 == 0) tower.SetEulerAngles({90, 0, -degrees});
    ASSERT_TRUE(off_.Draw(t_.engine()));
    long area = 0;
    for (const SDL_Rect& r : off_.renderer().paintedAreas()) area += static_cast<long>(r.w) * r.h;
    // The corners' circle would take twice the square.
    if (step % 4 != 0) {
      EXPECT_LT(area, static_cast<long>(1.3f * side * side)) << "step " << step;
    }
    EXPECT_GT(area, 0);
    wrong += off_.DiffersFromFullRedraw() > 0;
  }
  EXPECT_EQ(wrong, 0) << "frames drawn in part that differ from the whole";
}

TEST_F(RendererTest, ASoftBackdropIsPaintedSmallYetLooksAsPaintedWhole) {
  // The play felt, reaching past the window: a sixteenth of its pixels are
  // painted and kept, drawn enlarged.
  GameObject& felt = t_.world().CreateObject("Felt");
  auto& sr = felt.AddComponent<SpriteRenderer>();
  sr.sprite = std::make_shared<Sprite>(Sprite{look::pic::kPlayback, {8, 12}});
  felt.SetPosition({0, -0.5f, 0});
  felt.SetEulerAngles({90, 0, 0});
  off_.Draw(t_.engine());
  EXPECT_LE(off_.art().largestPicture(), (720 / 4 + 1) * (1280 / 4 + 1));
  const Vec3 tl = Screen(felt.TransformPoint({-4, 6, 0}));
  const Vec3 br = Screen(felt.TransformPoint({4, -6, 0}));
  const int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
  const int w = static_cast<int>(std::lround(br.x - tl.x)),
            h = static_cast<int>(std::lround(br.y - tl.y));
  ASSERT_TRUE(x0 < 0 && y0 < 0 && w > 720 && h > 1280) << "the felt does not cover the window";
  Canvas whole = Canvas::Part(w, h, -x0, -y0, 720, 1280);
  off_.art().painters()->PainterOf(look::pic::kPlayback)(off_.art().fonts(), whole);
  double sum = 0;
  int n = 0, far = 0;
  for (int y = 0; y < 1280; y += 4)
    for (int x = 0; x < 720; x += 4) {
      const Color a = off_.Pixel(x, y), b = whole.At(x - x0, y - y0);
      const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      sum += d, ++n, far += d > 0.02f;
    }
  EXPECT_LT(sum / n, 0.004);
  EXPECT_EQ(far, 0);
}

TEST_F(RendererTest, ABackdropKeptAsItsRowsIsDrawnAsPaintedWhole) {
  // The Summer stage's sky and sea, reaching just past the window with its
  // sun, wave lines and sand in sight: only the boxes round those are kept
  // as pixels, the rest as a colour per row stretched across. Drawn
  // directly, through SDL and from the worker, and again in part under a
  // moving tile, every pixel is the picture's painted whole.
  const std::string name = tile_sets::RowOf(tile_sets::TileSet::Summer).stagePicture;
  GameObject& sea = t_.world().CreateObject("Sea");
  auto& sr = sea.AddComponent<SpriteRenderer>();
  const Vec2 half{1.8f, 3.05f};
  sr.sprite = std::make_shared<Sprite>(Sprite{name, half * 2.0f});
  sea.SetPosition({0, -0.5f, 0});
  sea.SetEulerAngles({90, 0, 0});
  // Where the renderer puts it: its centre and the lengths of its edges.
  const Vec3 tl = Screen(sea.TransformPoint({-half.x, half.y, 0}));
  const Vec3 tr = Screen(sea.TransformPoint({half.x, half.y, 0}));
  const Vec3 bl = Screen(sea.TransformPoint({-half.x, -half.y, 0}));
  const Vec3 c = Screen(sea.position());
  const float w = glm::length(Vec2{tr.x - tl.x, tr.y - tl.y});
  const float h = glm::length(Vec2{bl.x - tl.x, bl.y - tl.y});
  const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  const int x0 = static_cast<int>(std::lround(c.x - w / 2));
  const int y0 = static_cast<int>(std::lround(c.y - h / 2));
  ASSERT_TRUE(x0 < 0 && y0 < 0 && x0 + pw > 720 && y0 + ph > 1280 && y0 > -0.05f * ph &&
              y0 + ph < 1280 + 0.05f * ph)
      << "the sea does not just cover the window: " << x0 << "," << y0 << " " << pw << "x" << ph;
  Canvas whole = Canvas::Part(pw, ph, -x0, -y0, 720, 1280);
  t_.engine().painters().PainterOf(name)(off_.art().fonts(), whole);
  struct Case {
    const char* what;
    bool worker, direct;
  };
  for (const Case& k : {Case{"drawn directly", false, true}, Case{"through SDL", false, false},
                        Case{"from the worker", true, true}}) {
    SCOPED_TRACE(k.what);
    Offscreen off(720, 1280, k.worker, k.direct);
    off.Draw(t_.engine());
    for (int i = 0; i < 3000 && (off.renderer().missingPictures() > 0 || off.art().Busy()); ++i) {
      SDL_Delay(1);
      off.Draw(t_.engine());
    }
    EXPECT_LT(off.art().largestPicture(), 720L * 1280 / 4);
    auto differing = [&] {
      int n = 0;
      for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
          const Color a = off.Pixel(x, y), b = whole.At(x - x0, y - y0);
          auto level = [](float v) { return std::lround(v * 255); };
          n += level(a.r) != level(b.r) || level(a.g) != level(b.g) || level(a.b) != level(b.b);
        }
      return n;
    };
    EXPECT_EQ(differing(), 0);
    GameObject& tile = Tile("Summer_01", {0.2f, 0, -1.9f}, kFaceDown);
    off.Draw(t_.engine());
    tile.SetPosition({0.9f, 0, -2.2f});
    off.Draw(t_.engine());
    EXPECT_EQ(off.DiffersFromFullRedraw(), 0);
    t_.world().Destroy(&tile);
    t_.world().FlushDestroys(0);
    off.Draw(t_.engine());
    EXPECT_EQ(differing(), 0);
  }
}

TEST_F(RendererTest, AnUnchangedFrameNeedsNoDrawing) {
  GameObject& tile = Tile("qapng_01", {0, 0, 0}, kFaceUp);
  EXPECT_TRUE(off_.Draw(t_.engine()));
  EXPECT_FALSE(off_.Draw(t_.engine()));
  // Less than half a pixel of movement does not show either.
  tile.SetPosition({0.0005f, 0, 0});
  EXPECT_FALSE(off_.Draw(t_.engine()));
  tile.SetPosition({0.1f, 0, 0});
  EXPECT_TRUE(off_.Draw(t_.engine()));
}

TEST_F(RendererTest, AFrameWhoseObjectsKeepTheirPixelsIsNotBuiltAgain) {
  GameObject& tile = Tile("qapng_01", {0, 0, 0}, kFaceUp);
  GameObject& label = t_.world().CreateObject("Label");
  label.AddComponent<UiRect>().size = {200, 40};
  label.SetPosition({360, 640, 0});
  auto& text = label.AddComponent<UiText>();
  text.SetText("12");
  t_.world().RebuildDirtyTexts();
  EXPECT_TRUE(off_.Draw(t_.engine()));
  const std::uint64_t notBuilt = off_.renderer().framesNotBuilt();
  // Nothing changed, or a move of less than half a pixel: not built.
  EXPECT_FALSE(off_.Draw(t_.engine()));
  tile.SetPosition({0.0005f, 0, 0});
  EXPECT_FALSE(off_.Draw(t_.engine()));
  EXPECT_EQ(off_.renderer().framesNotBuilt(), notBuilt + 2);
  // Every change that shows is drawn.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"a move",
       [&] {
         tile.SetPosition({0.1f, 0, 0});
       }},
      {"a text", [&] { text.SetText("11"), t_.world().RebuildDirtyTexts(); }},
      {"a colour, marked",
       [&] {
         text.color = Color{1, 0, 0, 1}, label.MarkChanged();
       }},
      {"an object hidden", [&] { tile.SetActive(false); }},
      {"an object shown", [&] { tile.SetActive(true); }},
      {"a GUI label",
       [&] {
         t_.engine().gui().Label(Rect{10, 10, 200, 40}, "Paused");
       }},
      {"a new object",
       [&] {
         Tile("qapng_02", {0.5f, 0, 0.5f}, kFaceUp);
       }},
      {"an object gone",
       [&] {
         t_.world().Destroy(t_.world().Find("Label"));
         t_.world().FlushDestroys(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(off_.Draw(t_.engine()));
    EXPECT_FALSE(off_.Draw(t_.engine()));
  }
}

TEST_F(RendererTest, AFrameBuiltInPartIsTheFrameBuiltWhole) {
  // A few objects changed: their parts are put in the last list in place of
  // their old ones, also when a text's glyphs grow or shrink in number (the
  // items after them move along); the list and picture are what building it
  // whole gives. A change that sorts elsewhere or draws anew builds it whole.
  Tile("qapng_01", {-0.8f, 0, 1.2f}, kFaceUp);
  GameObject& turning = Tile("qapng_02", {0, 0, 0}, kFaceUp);
  GameObject& fan = t_.world().CreateObject("Fan");
  fan.AddComponent<SpriteRenderer>().sprite =
      std::make_shared<Sprite>(Sprite{look::pic::kPlayWindmillFan, {1.2f, 1.2f}});
  fan.SetPosition({0.8f, 0.5f, -1.5f});
  fan.SetEulerAngles({90, 0, 0});
  auto label = [&](const char* name, Vec3 at) -> UiText& {
    GameObject& obj = t_.world().CreateObject(name);
    obj.AddComponent<UiRect>().size = {240, 48};
    obj.SetPosition(at);
    return obj.AddComponent<UiText>();
  };
  UiText& seconds = label("Seconds", {360, 1100, 0});
  UiText& score = label("Score", {360, 1000, 0});
  seconds.SetText("9"), score.SetText("120");
  t_.world().RebuildDirtyTexts();
  // A hint's ring over the tile at rest, pulsing.
  GameObject& hint = t_.world().CreateObject("Hint");
  auto& ring = hint.AddComponent<MeshRenderer>();
  ring.kind = look::HintKind();
  ring.size = {0.7f, 0.9f, 0.2f};
  ring.materials = {Material{"hint", Color{1, 0.8f, 0.2f, 1}}};
  hint.SetPosition({-0.8f, 0, 1.2f});
  hint.SetEulerAngles(kFaceUp);
  Offscreen whole{720, 1280};
  struct Case {
    const char* what;
    std::function<void()> change;
    bool inPart;
  };
  auto text = [&](UiText& t, const char* s) { t.SetText(s), t_.world().RebuildDirtyTexts(); };
  const std::vector<Case> cases = {
      {"time passing: the ring pulses", [&] { t_.Frames(3); }, true},
      {"more glyphs", [&] { text(seconds, "10"); }, true},
      {"more glyphs and a turn",
       [&] {
         text(seconds, "100"), fan.SetEulerAngles({90, 0, 30});
       },
       true},
      {"fewer glyphs, two texts", [&] { text(seconds, "7"), text(score, "1"); }, true},
      {"a tile starting to turn (its sides show)",
       [&] {
         turning.SetEulerAngles({300, 180, 0});
       },
       false},
      {"turning on in place",
       [&] {
         turning.SetEulerAngles({330, 180, 0}), text(score, "4567");
       },
       true},
      {"no glyphs", [&] { text(seconds, ""); }, true},
      {"glyphs again", [&] { text(seconds, "5"); }, false},
      {"a tile raised nearer",
       [&] {
         turning.SetPosition({0, 0.4f, 0});
       },
       false},
      {"a tile hidden", [&] { turning.SetActive(false); }, false},
  };
  off_.Draw(t_.engine());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::uint64_t before = off_.renderer().framesBuiltInPart();
    EXPECT_TRUE(off_.Draw(t_.engine()));
    EXPECT_EQ(off_.renderer().framesBuiltInPart() > before, c.inPart);
    whole.renderer().Invalidate();
    whole.Draw(t_.engine());
    EXPECT_EQ(off_.renderer().itemCount(), whole.renderer().itemCount());
    EXPECT_EQ(off_.DiffersFrom(whole.Pixels()), 0);
  }
}

TEST_F(RendererTest, AMovedTileRepaintsOnlyAroundItsOldAndNewPlace) {
  // The painted areas are what the window sends to the display: they must
  // cover both places of a moved tile, and need not cover the rest.
  Tile("qapng_01", {-0.8f, 0, 1.2f}, kFaceUp);  // stays
  GameObject& moved = Tile("qapng_02", {0, 0, 0}, kFaceUp);
  off_.Draw(t_.engine());
  EXPECT_TRUE(off_.renderer().paintedAreas().empty());  // the first frame is painted whole
  const Vec3 from = Screen(moved.position());
  moved.SetPosition({0.3f, 0, 0});
  const Vec3 to = Screen(moved.position());
  ASSERT_TRUE(off_.Draw(t_.engine()));
  const auto& areas = off_.renderer().paintedAreas();
  ASSERT_FALSE(areas.empty());
  auto covered = [&](Vec3 p) {
    const SDL_Point q{static_cast<int>(p.x), static_cast<int>(p.y)};
    for (const SDL_Rect& r : areas)
      if (SDL_PointInRect(&q, &r)) return true;
    return false;
  };
  EXPECT_TRUE(covered(from));
  EXPECT_TRUE(covered(to));
  EXPECT_FALSE(covered(Screen({-0.8f, 0, 1.2f})));
}

TEST_F(RendererTest, AChangeOverHalfTheScreenRepaintsThatHalfAlone) {
  // A picture over about half the screen (a deal's tiles sliding in) moves a
  // little: drawn directly, only what it covered and covers is repainted and
  // sent to the display, and that is the whole picture there.
  constexpr float kSide = 2.4f;
  GameObject& panel = t_.world().CreateObject("Panel");
  panel.AddComponent<SpriteRenderer>().sprite =
      std::make_shared<Sprite>(Sprite{look::pic::kPlayWindmill, {kSide, kSide}});
  panel.SetEulerAngles({90, 0, 0});  // facing the camera above
  panel.SetPosition({0, 0.5f, -1});
  off_.Draw(t_.engine());
  panel.SetPosition({0.05f, 0.5f, -1});
  ASSERT_TRUE(off_.Draw(t_.engine()));
  long area = 0;
  for (const SDL_Rect& r : off_.renderer().paintedAreas()) area += static_cast<long>(r.w) * r.h;
  const long screen = 720L * 1280L;
  EXPECT_GT(area, screen * 2 / 5);
  EXPECT_LT(area, screen * 3 / 5);
  EXPECT_EQ(off_.DiffersFromFullRedraw(), 0);
}

TEST(RendererSelection, ASelectedInnerTileIsFramedOverItsNeighbours) {
  // A 3 x 3 block at the board's pitches; the middle tile selected, its mask
  // where the board puts it (at the tile, the same way up).
  for (const char* face : {"mjpng_w5", "qapng_05", "Summer_05"}) {
    TestEngine t{720, 1280};
    BuildMainCamera(t.world());
    look::RegisterLook(t.engine().painters());
    Offscreen off{720, 1280};
    for (int i = 0; i < 9; ++i) {
      GameObject& obj = t.world().CreateObject("Tile");
      auto& mr = obj.AddComponent<MeshRenderer>();
      mr.kind = look::TileKind();
      mr.size = {0.27f, 0.36f, 0.374f};
      mr.materials = {Material{face, Color{}}};
      obj.SetPosition(
          {0.285f * static_cast<float>(i % 3 - 1), 0, 0.375f * static_cast<float>(i / 3 - 1)});
      obj.SetEulerAngles(kFaceUp);
      obj.SetLocalScale({1, 1, 0.5f});
    }
    const sdl::View v = sdl::MakeView(*MainCamera(), 720, 1280);
    const Vec3 a = v.Project({-0.13f, 0.09f, 0.17f}), b = v.Project({0.13f, 0.09f, -0.17f});
    const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y);
    const int x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
    off.Draw(t.engine());
    std::vector<Color> plain;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) plain.push_back(off.Pixel(x, y));
    GameObject& mask = t.world().CreateObject("MJMask0");
    auto& mr = mask.AddComponent<MeshRenderer>();
    mr.kind = look::MaskKind();
    mr.size = {0.30f, 0.39f, 0.30f};
    mr.materials = {Material{"Mask", Color{1, 0.6f, 0.08f, 1}}};
    mask.SetPosition({0, 0, 0});
    mask.SetEulerAngles(kFaceUp);
    off.Draw(t.engine());
    off.Keep(std::string("selected_") + face);
    // Over the whole face a visible tint, and near its edges a clear frame.
    float all = 0, edge = 0;
    int n = 0, edges = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const Color p = plain[static_cast<size_t>(n)], q = off.Pixel(x, y);
        const float d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        all += d;
        if (x < x0 + 6 || x >= x1 - 6 || y < y0 + 6 || y >= y1 - 6) edge += d, ++edges;
      }
    EXPECT_GT(all / static_cast<float>(n), 0.08f) << face;
    EXPECT_GT(edge / static_cast<float>(edges), 0.3f) << face;
  }
}

TEST_F(RendererTest, TileSidesNeverShowOverANeighboursFace) {
  // Above the middle of the screen a tile shows its lower side; drawn after
  // the tile below it, that side must not lie over the lower tile's face.
  const Vec3 lowerAt{-1.0f, 0, 1.6f}, upperAt{-1.0f, 0, 1.6f + 0.375f};
  Tile("mjpng_w5", lowerAt, kFaceUp);
  Tile("mjpng_w6", upperAt, kFaceUp);
  off_.Draw(t_.engine());
  off_.Keep("tile_sides");
  const Vec3 a = Screen(lowerAt + Vec3{-0.1f, 0.0935f, 0.18f});
  const Vec3 b = Screen(lowerAt + Vec3{0.1f, 0.0935f, 0.18f});
  // The face's top rows, just inside its edge, are the light face.
  int dark = 0;
  for (int y = static_cast<int>(a.y) + 1; y < static_cast<int>(a.y) + 4; ++y)
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
      dark += Luma(off_.Pixel(x, y)) < 0.5f;
  EXPECT_EQ(dark, 0);
}

TEST_F(RendererTest, UnknownMeshesAndPicturesDrawWithoutFailing) {
  GameObject& obj = t_.world().CreateObject("Odd");
  auto& mr = obj.AddComponent<MeshRenderer>();
  mr.kind = MeshKind{};  // a plain box
  mr.materials = {Material{"no such picture", Color{0.5f, 0.5f, 1, 1}}};
  GameObject& ui = t_.world().CreateObject("OddUi");
  ui.SetPosition({100, 100, 0});
  ui.AddComponent<UiRect>().size = {50, 50};
  ui.AddComponent<UiImage>().picture = "nothing by this name";
  auto& ps = obj.AddComponent<ParticleSystem>();
  ps.texture = "Unknown";
  EXPECT_TRUE(off_.Draw(t_.engine()));
}

}  // namespace
}  // namespace pp::test
