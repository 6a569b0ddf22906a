// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Every scene drawn offscreen on the four screen shapes, checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/make_cube.hpp"
#include "look/help_text.hpp"
#include "look/look.hpp"
#include "look/picture_names.hpp"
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
// Upright phone and tablet windows, then landscape, maximised and square ones,
// whose screen is an upright 3:4 area centred in the window.
constexpr Shape kShapes[] = {{720, 1280}, {1080, 2340}, {768, 1024},  {1200, 1800},
                             {1280, 800}, {1920, 1080}, {1000, 1000}, {2560, 1440}};

std::string ShapeName(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Where the scene's screen is shown in the window.
sdl::Fit FitOf(Engine& e, const Shape& s) {
  return sdl::MakeFit(s.w, s.h, e.screenWidth(), e.screenHeight());
}

// The window rectangle (top left origin) of a UI object.
SDL_FRect UiBox(Engine& e, const Shape& shape, const char* path) {
  GameObject* obj = e.world().Find(path);
  if (!obj) return SDL_FRect{0, 0, 0, 0};
  const auto* rect = obj->GetComponent<UiRect>();
  const Vec3 p = obj->position(), s = obj->lossyScale();
  const float w = rect->size.x * s.x, h = rect->size.y * s.y;
  return FitOf(e, shape).Map(
      SDL_FRect{p.x - w / 2, static_cast<float>(e.screenHeight()) - p.y - h / 2, w, h});
}

// The box lies wholly inside the window.
::testing::AssertionResult InWindow(const Shape& s, const char* path, SDL_FRect r) {
  if (r.w > 0 && r.h > 0 && r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= s.w + 0.5f &&
      r.y + r.h <= s.h + 0.5f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " at " << r.x << "," << r.y << " size " << r.w
                                       << "x" << r.h << " is not inside " << ShapeName(s);
}

Color ToColor(SDL_Color c) {
  return Color{static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255,
               static_cast<float>(c.b) / 255, 1};
}

bool Overlap(SDL_FRect a, SDL_FRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The screen is the whole window, or an upright area of at most 3:4 as tall
// as the window and centred in it; the scene's background reaches the
// window's left and right edges (never the bare clear colour), yet no
// picture larger than the screen is kept for it (beyond the screen it is
// painted smaller and drawn scaled).
void ExpectScreenAndBackdrop(TestEngine& t, Offscreen& off, const Shape& s, Color clear) {
  Engine& e = t.engine();
  EXPECT_EQ(e.screenHeight(), s.h);
  EXPECT_EQ(e.screenWidth(), std::min(s.w, s.h * 3 / 4));
  const sdl::Fit fit = FitOf(e, s);
  EXPECT_FLOAT_EQ(fit.scale, 1);
  EXPECT_NEAR(fit.x, (s.w - e.screenWidth()) / 2.0f, 0.51f);
  for (int x : {1, s.w - 2})
    for (int y : {s.h / 3, s.h / 2})
      EXPECT_FALSE(Near(off.Pixel(x, y), clear, 0.02f)) << "bare window at " << x << "," << y;
  // (A few pixels' slack: the screen's part ends on the small painting's grid.)
  EXPECT_LE(off.art().largestPicture(),
            static_cast<long>(e.screenWidth() + 8) * static_cast<long>(e.screenHeight() + 8));
}

// Beyond the screen the menu's backdrop looks as the whole picture painted
// at the window's size does.
void ExpectMenuBackdropAsPainted(Offscreen& off, const Shape& s, const sdl::Fit& fit) {
  Canvas whole(s.w, s.h);
  ASSERT_NE(off.art().painters(), nullptr);
  off.art().painters()->PainterOf(look::pic::kMenuBackground)(off.art().fonts(), whole);
  double sum = 0;
  int n = 0, far = 0;
  for (int y = 0; y < s.h; y += 3)
    for (int x = 0; x < s.w; x += 3) {
      if (x >= fit.x - 1 && x <= s.w - fit.x) continue;  // the screen
      const Color a = off.Pixel(x, y), b = whole.At(x, y);
      const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      sum += d, ++n, far += d > 0.05f;
    }
  ASSERT_GT(n, 0);
  EXPECT_LT(sum / n, 0.005) << "the backdrop beyond the screen is not the menu's";
  EXPECT_LT(far, n / 100) << "pixels far from the painted backdrop";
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
        UiBox(t.engine(), s, zh ? "MenuGroup/Canvas/Title_zh" : "MenuGroup/Canvas/Title_en");
    ExpectScreenAndBackdrop(t, off, s, ToColor(sdl::Renderer::kGround));
    if (s.w > t.engine().screenWidth()) ExpectMenuBackdropAsPainted(off, s, FitOf(t.engine(), s));
    for (const char* b : {"MenuGroup/Canvas/PbPlayMahjong", "MenuGroup/Canvas/PbHelp",
                          "MenuGroup/Canvas/PbSoundOn", "MenuGroup/Canvas/PbHome"})
      EXPECT_TRUE(InWindow(s, b, UiBox(t.engine(), s, b)));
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
  const SDL_FRect box = UiBox(t.engine(), s, "StartGroup/Canvas/Title");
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
  const SDL_FRect top = UiBox(t.engine(), s, "MenuGroup/Canvas/HudTop");
  const SDL_FRect bottom = UiBox(t.engine(), s, "MenuGroup/Canvas/HudBottom");
  for (const char* b :
       {"MenuGroup/Canvas/HudTop", "MenuGroup/Canvas/HudBottom", "MenuGroup/Canvas/pb_home",
        "MenuGroup/Canvas/pb_pause", "MenuGroup/Canvas/ImageCowStart", "MenuGroup/Canvas/TextTime"})
    EXPECT_TRUE(InWindow(s, b, UiBox(t.engine(), s, b)));
  GameObject* cam = MainCamera();
  ASSERT_NE(cam, nullptr);
  ExpectScreenAndBackdrop(t, off, s, cam->GetComponent<Camera>()->background);
  // The board's size comes from the screen's shape, as on a phone of that shape.
  const float rate =
      static_cast<float>(t.engine().screenWidth()) / static_cast<float>(t.engine().screenHeight());
  EXPECT_EQ(MakeCube::DefMaxX - 1, rate > 0.63f ? 12 : 10);
  EXPECT_EQ(MakeCube::DefMaxY - 1, rate > 0.74f ? 10 : 11);
  const sdl::View view = sdl::MakeView(*cam, t.engine().screenWidth(), t.engine().screenHeight(),
                                       FitOf(t.engine(), s));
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

TEST_P(SceneShapes, EndDialogsAndBonusCardsShowWholeInTheWindow) {
  const Shape s = GetParam();
  {
    // Game over: the panel and its buttons.
    TestEngine t(s.w, s.h);
    StartPlay(t, 2);
    PlayScript::FinalFlag = 2;
    t.Seconds(1.5f);
    for (const char* b : {"FinalGroup/GameOver/Canvas/Panel", "FinalGroup/GameOver/Canvas/PbAgain",
                          "FinalGroup/GameOver/Canvas/PbHome"})
      EXPECT_TRUE(InWindow(s, b, UiBox(t.engine(), s, b)));
  }
  TestEngine t(s.w, s.h);
  Offscreen off(s.w, s.h);
  StartPlay(t, 1);
  off.Draw(t.engine());
  const SDL_FRect hint = UiBox(t.engine(), s, "MenuGroup/Canvas/pb_hint");
  auto hintLook = [&] {
    return off.Average(static_cast<int>(hint.x), static_cast<int>(hint.y),
                       static_cast<int>(hint.x + hint.w), static_cast<int>(hint.y + hint.h));
  };
  const Color lit = hintLook();
  // Stage won: the ribbon, the prompt and the buttons, and the cards flown in.
  PlayScript::FinalFlag = 1;
  for (int i = 0; i < 300; ++i) {
    t.Frames(1);
    off.renderer().Build(t.engine(), s.w, s.h, {});
  }
  off.Draw(t.engine());
  off.Keep("stage_won_" + ShapeName(s));
  for (const char* b : {"FinalGroup/MidPass/Canvas/Banner", "FinalGroup/MidPass/Canvas/Prompt",
                        "FinalGroup/MidPass/Canvas/PbHome", "FinalGroup/MidPass/Canvas/PbNext"})
    EXPECT_TRUE(InWindow(s, b, UiBox(t.engine(), s, b)));
  // The hint button is dimmed under the dialog: its colour fades.
  auto chroma = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(chroma(hintLook()), chroma(lit) * 0.7f);
  // The prompt reads clear of the ribbon and the HUD.
  const SDL_FRect prompt = UiBox(t.engine(), s, "FinalGroup/MidPass/Canvas/Prompt");
  EXPECT_FALSE(Overlap(prompt, UiBox(t.engine(), s, "FinalGroup/MidPass/Canvas/Banner")));
  EXPECT_FALSE(Overlap(prompt, UiBox(t.engine(), s, "MenuGroup/Canvas/HudTop")));
  const sdl::View view = sdl::MakeView(*MainCamera(), t.engine().screenWidth(),
                                       t.engine().screenHeight(), FitOf(t.engine(), s));
  int cards = 0;
  t.world().ForEach([&](GameObject& obj) {
    const auto* mr = obj.GetComponent<MeshRenderer>();
    if (!mr || mr->kind.backPicture != look::CardKind().backPicture || !obj.activeInHierarchy())
      return;
    ++cards;
    const Vec3 c = view.Project(obj.position());
    EXPECT_GT(c.x, 0);
    EXPECT_LT(c.x, s.w);
    EXPECT_GT(c.y, UiBox(t.engine(), s, "MenuGroup/Canvas/HudTop").y);
  });
  EXPECT_EQ(cards, 4);
}

// The seconds left stay readable beside the bar: the marker rides the bar and
// stops at its full end while more time is left than the stage allows (after a
// time prize), running or paused, in both languages. Drawn with the marker and
// without it, the number's pixels are the same.
TEST_P(SceneShapes, TheMarkerNeverCoversTheSecondsLeft) {
  const Shape s = GetParam();
  for (const char* language : {"English", "ChineseSimplified"}) {
    for (const bool paused : {false, true}) {
      SCOPED_TRACE(std::string(language) + (paused ? ", paused" : ", running"));
      TestEngine t(s.w, s.h, language);
      Offscreen off(s.w, s.h);
      StartPlay(t, 0);
      MenuScript::CurrentRunTime = -15;  // 375 s left of a 360 s stage
      PlayScript::PauseFlag = paused;
      t.Frames(2);
      off.Draw(t.engine());
      off.Keep(std::string("seconds_") + language + (paused ? "_paused_" : "_") + ShapeName(s));
      const std::vector<Color> with = off.Pixels();
      for (const char* m : {"MenuGroup/Canvas/ImageCowHurry", "MenuGroup/Canvas/ImageCowStart",
                            "MenuGroup/Canvas/ImageCowPause"})
        t.world().Find(m)->SetActive(false);
      off.Draw(t.engine());
      const SDL_FRect box = UiBox(t.engine(), s, "MenuGroup/Canvas/TextSeconds");
      int ink = 0, covered = 0;
      for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
          if (x < 0 || x >= s.w || y < 0 || y >= s.h || Luma(off.Pixel(x, y)) > 0.5f) continue;
          ++ink;
          covered += !Near(with[static_cast<size_t>(y * s.w + x)], off.Pixel(x, y), 0.02f);
        }
      EXPECT_GT(ink, 40) << "no number drawn";
      EXPECT_EQ(covered, 0) << "of " << ink << " pixels of the number";
    }
  }
}

// Where a UI text's ink lies in the window: the pixels that change when it is hidden.
SDL_Rect InkOf(TestEngine& t, Offscreen& off, const Shape& s, const char* path) {
  off.Draw(t.engine());
  const std::vector<Color> with = off.Pixels();
  GameObject* obj = t.world().Find(path);
  obj->SetActive(false);
  off.Draw(t.engine());
  obj->SetActive(true);
  const SDL_FRect box = UiBox(t.engine(), s, path);
  SDL_Rect ink{s.w, s.h, 0, 0};
  int right = -1, bottom = -1;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(s.h, int(box.y + box.h)); ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(s.w, int(box.x + box.w)); ++x)
      if (!Near(with[static_cast<size_t>(y * s.w + x)], off.Pixel(x, y), 0.05f)) {
        ink.x = std::min(ink.x, x), ink.y = std::min(ink.y, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  ink.w = right - ink.x + 1, ink.h = bottom - ink.y + 1;
  return ink;
}

// The "+" labels of the last stage's time conversion rise beside the score, never
// over it or its caption, however many digits the score has.
TEST_P(SceneShapes, TheConversionLabelsRiseClearOfTheScore) {
  const Shape s = GetParam();
  TestEngine t(s.w, s.h);
  Offscreen off(s.w, s.h);
  MenuScript::SelStep = 4;
  PlayScript::DirectNextPlay = true;
  StartPlay(t, 1);
  MenuScript::CurrentTotalScore = 123450;
  PlayScript::FinalFlag = 1;
  PlayScript* play = t.world().Find(play::kController)->GetComponent<PlayScript>();
  for (int i = 0; i < 600 && play->RunStep != play::kConvertTime; ++i) t.Frames(1);
  ASSERT_EQ(play->RunStep, play::kConvertTime);
  int labels = 0;
  // Seconds into the conversion: 0.3, 1, 2 and 2.9.
  for (const float wait : {0.3f, 0.7f, 1.0f, 0.9f}) {
    t.Seconds(wait);
    const SDL_Rect score = InkOf(t, off, s, "MenuGroup/Canvas/TextTime");
    const SDL_Rect caption = InkOf(t, off, s, "MenuGroup/Canvas/CaptionScore");
    ASSERT_GT(score.w, 0);
    ASSERT_GT(caption.w, 0);
    const sdl::Fit fit = FitOf(t.engine(), s);
    for (const GuiCommand& c : t.engine().gui().commands()) {
      if (c.kind != GuiCommand::Kind::Label || c.text != "+") continue;
      ++labels;
      // The glyph, at most an em wide and a line high, centred at the top of its box.
      const float em = static_cast<float>(c.style.fontSize);
      const SDL_FRect glyph =
          fit.Map(SDL_FRect{c.rect.x + c.rect.width / 2 - em / 2, c.rect.y, em, 1.3f * em});
      for (const SDL_Rect& r : {score, caption}) {
        const SDL_FRect ink{static_cast<float>(r.x), static_cast<float>(r.y),
                            static_cast<float>(r.w), static_cast<float>(r.h)};
        EXPECT_FALSE(Overlap(glyph, ink))
            << "a \"+\" at " << glyph.x << "," << glyph.y << " over the score's ink at " << r.x
            << "," << r.y << " " << r.w << "x" << r.h;
      }
    }
  }
  EXPECT_GT(labels, 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace pp::test

namespace pp::test {
namespace {

// The white label ink of a button, right of its icon, as a mask.
std::vector<bool> LabelInk(Offscreen& off, SDL_FRect box) {
  std::vector<bool> ink;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
    for (int x = static_cast<int>(box.x + box.h); x < static_cast<int>(box.x + box.w); ++x)
      ink.push_back(Luma(off.Pixel(x, y)) > 0.93f);
  return ink;
}

TEST(ChineseScreens, MenuButtonsAreDrawnInTheCharactersOfTheDeviceLanguage) {
  const Shape s{720, 1280};
  std::vector<bool> ink[3];
  const char* languages[3] = {"English", "ChineseSimplified", "ChineseTraditional"};
  for (int i = 0; i < 3; ++i) {
    TestEngine t(s.w, s.h, languages[i]);
    Offscreen off(s.w, s.h);
    RegisterGameContent(t.engine());
    t.world().LoadSceneNow("Start");
    t.Seconds(1.0f);
    ASSERT_EQ(t.world().activeScene(), "Menu");
    off.Draw(t.engine());
    off.Keep(std::string("menu_") + languages[i]);
    ink[i] = LabelInk(off, UiBox(t.engine(), s, "MenuGroup/Canvas/PbPlayMahjong"));
    EXPECT_GT(std::count(ink[i].begin(), ink[i].end(), true), 300) << languages[i];
  }
  // "Mahjong", "麻将" and "麻將" are three different pictures.
  auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  };
  EXPECT_GT(differ(ink[0], ink[1]), 600u);
  EXPECT_GT(differ(ink[1], ink[2]), 100u);
}

// Paints every text it is given as the fonts do, and keeps where each one's ink
// lies on the picture, by its centre line.
class InkRecorder : public TextPainter {
 public:
  struct Ink {
    float cy;
    int left, right;
  };
  explicit InkRecorder(TextPainter& real) : real_(real) {}
  void DrawText(Canvas& dst, const std::u32string& text, TextStyle style, float cx, float cy,
                float maxWidth) override {
    Canvas alone(dst.width(), dst.height());
    real_.DrawText(alone, text, style, cx, cy, maxWidth);
    Ink ink{cy, dst.width(), -1};
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x)
        if (alone.At(x, y).a > 0.3f)
          ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
    if (ink.right >= 0) inks.push_back(ink);
    real_.DrawText(dst, text, style, cx, cy, maxWidth);
  }
  Canvas Emoji(char32_t cp, int px) override { return real_.Emoji(cp, px); }
  std::vector<Ink> inks;

 private:
  TextPainter& real_;
};

// Each row of the help picture's key table: a key on the left and what it does on
// the right, with room between them, in both languages.
TEST(HelpPicture, KeyTableLeavesRoomBetweenAKeyAndItsMeaning) {
  for (const char* language : {"English", "ChineseSimplified"}) {
    SCOPED_TRACE(language);
    TestEngine t(720, 1280, language);
    Offscreen off(720, 1280);
    RegisterGameContent(t.engine());
    off.Draw(t.engine());  // the window takes the game's painters
    ASSERT_NE(off.art().painters(), nullptr);
    Canvas help(640, 900);
    InkRecorder ink(off.art().fonts());
    off.art().painters()->PainterOf(look::pic::kHelp)(ink, help);
    // Two texts on one line are a row of the key table.
    int rows = 0;
    for (size_t i = 0; i + 1 < ink.inks.size(); ++i) {
      const InkRecorder::Ink& key = ink.inks[i];
      const InkRecorder::Ink& action = ink.inks[i + 1];
      if (key.cy != action.cy) continue;
      ++rows;
      EXPECT_GE(action.left - key.right, 0.03f * 640) << "row " << rows;
    }
    EXPECT_EQ(rows, static_cast<int>(std::size(look::kKeyHelp)));
  }
}

TEST(ChineseScreens, HelpPictureIsWrittenInTheDeviceLanguage) {
  const Shape s{720, 1280};
  std::vector<Color> rows[2];
  for (int zh = 0; zh < 2; ++zh) {
    TestEngine t(s.w, s.h, zh ? "ChineseSimplified" : "English");
    Offscreen off(s.w, s.h);
    RegisterGameContent(t.engine());
    t.world().LoadSceneNow("Start");
    t.Seconds(1.0f);
    t.engine().InjectClick(*t.world().Find("MenuGroup/Canvas/PbHelp"));
    t.Frames(2);
    const MenuScript* menu = t.world().Find("MenuGroup/MenuScript")->GetComponent<MenuScript>();
    ASSERT_EQ(menu->MainPage, MenuScript::kPageHelp);
    off.Draw(t.engine());
    off.Keep(zh ? "help_zh" : "help_en");
    // The picture in strips: its drawn example board is the same, its words are not.
    const Rect r = menu->HelpRect();
    for (int i = 0; i < 40; ++i) {
      const int y0 = static_cast<int>(r.y + r.height * static_cast<float>(i) / 40);
      const int y1 = static_cast<int>(r.y + r.height * static_cast<float>(i + 1) / 40);
      rows[zh].push_back(
          off.Average(static_cast<int>(r.x), y0, static_cast<int>(r.x + r.width), y1));
    }
  }
  int same = 0, different = 0;
  for (size_t i = 0; i < rows[0].size(); ++i)
    (Near(rows[0][i], rows[1][i], 0.002f) ? same : different) += 1;
  EXPECT_GE(same, 6) << "the example board";
  EXPECT_GE(different, 15) << "the title, rules, keys and foot";
}

}  // namespace
}  // namespace pp::test
