// Every scene drawn offscreen on the four screen shapes, checked by pixels.
#include <gtest/gtest.h>

#include <string>

#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "platform/physics.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{720, 1280}, {1080, 2340}, {768, 1024}, {1200, 1800}};

std::string ShapeName(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The screen rectangle (top left origin) of a UI object.
SDL_FRect UiBox(Engine& e, const char* path) {
  GameObject* obj = e.world().Find(path);
  if (!obj) return SDL_FRect{0, 0, 0, 0};
  const auto* rect = obj->GetComponent<UiRect>();
  const Vec3 p = obj->position(), s = obj->lossyScale();
  const float w = rect->size.x * s.x, h = rect->size.y * s.y;
  return SDL_FRect{p.x - w / 2, static_cast<float>(e.screenHeight()) - p.y - h / 2, w, h};
}

class SceneShapes : public ::testing::TestWithParam<Shape> {
 protected:
  void StartPlay(TestEngine& t, int style) {
    RegisterGameContent(t.engine());
    MenuScript::SelStyle = style;
    MenuScript::SelLevel = 1;
    t.world().LoadSceneNow("MainGame");
    for (int i = 0; i < 600 && !PlayScript::ReadyRunFlag; ++i) t.Frames(1);
    t.Seconds(2.5f);  // every column has turned face up
  }
};

TEST_P(SceneShapes, MenuShowsTheTitleOfTheDeviceLanguage) {
  const Shape s = GetParam();
  Color title[2];
  for (int zh = 0; zh < 2; ++zh) {
    TestEngine t(s.w, s.h, zh ? "ChineseSimplified" : "English");
    Offscreen off(s.w, s.h);
    RegisterGameContent(t.engine());
    t.world().LoadSceneNow("Start");
    t.Seconds(1.0f);
    ASSERT_EQ(t.world().activeScene(), "Menu");
    off.Draw(t.engine());
    off.Keep("menu_" + std::string(zh ? "zh_" : "en_") + ShapeName(s));
    const SDL_FRect box =
        UiBox(t.engine(), zh ? "MenuGroup/Canvas/Title_zh" : "MenuGroup/Canvas/Title_en");
    // The title's text is dark on the light background: its box holds dark pixels.
    int dark = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); y += 2)
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); x += 2)
        dark += Luma(off.Pixel(x, y)) < 0.45f;
    EXPECT_GT(dark, 40) << "no title drawn";
    title[zh] = off.Average(static_cast<int>(box.x), static_cast<int>(box.y),
                            static_cast<int>(box.x + box.w), static_cast<int>(box.y + box.h));
  }
  // The two titles are different pictures.
  EXPECT_FALSE(Near(title[0], title[1], 0.004f));
}

TEST_P(SceneShapes, StartUpScreenShowsTheTitleOnALightGroundAtOnce) {
  const Shape s = GetParam();
  TestEngine t(s.w, s.h);
  Offscreen off(s.w, s.h);
  RegisterGameContent(t.engine());
  t.world().LoadSceneNow("Start");
  t.Frames(1);
  off.Draw(t.engine());
  off.Keep("start_" + ShapeName(s));
  const SDL_FRect box = UiBox(t.engine(), "StartGroup/Canvas/Title");
  int dark = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); y += 2)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); x += 2)
      dark += Luma(off.Pixel(x, y)) < 0.45f;
  EXPECT_GT(dark, 40) << "no title drawn";
  // Not the window's dark ground: the light, plain colour the menu's backdrop
  // starts from.
  EXPECT_GT(Luma(off.Average(0, s.h / 2, s.w, s.h)), 0.8f);
}

TEST_P(SceneShapes, BoardShowsFaceUpTilesClearOfTheHud) {
  const Shape s = GetParam();
  TestEngine t(s.w, s.h);
  Offscreen off(s.w, s.h);
  StartPlay(t, 0);
  off.Draw(t.engine());
  off.Keep("board_" + ShapeName(s));
  const SDL_FRect top = UiBox(t.engine(), "MenuGroup/Canvas/HudTop");
  const SDL_FRect bottom = UiBox(t.engine(), "MenuGroup/Canvas/HudBottom");
  GameObject* cam = MainCamera();
  ASSERT_NE(cam, nullptr);
  const sdl::View view = sdl::MakeView(*cam, s.w, s.h);
  int tiles = 0;
  for (int x = 1; x < MakeCube::DefMaxX; ++x)
    for (int y = 1; y < MakeCube::DefMaxY; ++y) {
      if (MakeCube::childCubeObjIdx[x][y] <= 0) continue;
      GameObject* tile = MakeCube::childCubeObj[MakeCube::childCubeObjIdx[x][y]].Get();
      ASSERT_NE(tile, nullptr);
      const Vec3 c = view.Project(tile->position());
      // Every tile lies inside the screen, between the HUD bands.
      EXPECT_GT(c.y - 0.2f * view.focal / c.z, top.y + top.h)
          << "tile " << x << "," << y << " under the top HUD";
      EXPECT_LT(c.y + 0.2f * view.focal / c.z, bottom.y)
          << "tile " << x << "," << y << " under the bottom HUD";
      EXPECT_GT(c.x, 0);
      EXPECT_LT(c.x, s.w);
      // A face-up tile shows its ivory face (mostly ivory around the picture).
      const int hw = static_cast<int>(0.1f * view.focal / c.z),
                hh = static_cast<int>(0.14f * view.focal / c.z);
      int ivory = 0, all = 0;
      for (int py = static_cast<int>(c.y) - hh; py < static_cast<int>(c.y) + hh; ++py)
        for (int px = static_cast<int>(c.x) - hw; px < static_cast<int>(c.x) + hw; ++px, ++all) {
          const Color p = off.Pixel(px, py);
          ivory += p.r > 0.85f && p.g > 0.8f && p.b > 0.62f && p.r > p.b;
        }
      tiles += ivory * 3 > all;
    }
  EXPECT_GT(tiles, (MakeCube::DefMaxX - 1) * (MakeCube::DefMaxY - 1) * 9 / 10)
      << "too few ivory faces";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace pp::test
