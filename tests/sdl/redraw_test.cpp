// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The software renderer paints again only the areas of a frame that changed:
// the picture it keeps must be the one a full redraw of the frame gives, and
// whatever the game keeps on screen stays there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "platform/physics.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

// A frame as the window draws it: painted only when its list changed.
bool WindowFrame(TestEngine& t, Offscreen& off) {
  t.Frames(1);
  if (!off.renderer().Build(t.engine(), off.width(), off.height(), {})) return false;
  off.renderer().Render();
  return true;
}

PlayScript& Play(TestEngine& t) {
  return *t.world().Find(play::kController)->GetComponent<PlayScript>();
}

// A stage of an easy run; the second with a prize of 20 s from the first.
void StartStage(TestEngine& t, int step = 1) {
  RegisterGameContent(t.engine());
  MenuScript::SelStyle = 1;
  MenuScript::SelLevel = 0;
  MenuScript::SelStep = step;
  PlayScript::DirectNextPlay = true;
  PlayScript::SeledBonusValue = 3;
  t.world().LoadSceneNow("MainGame");
}

// Now and then a press on the next pair the board would take.
void PressAPairNowAndThen(TestEngine& t, int f) {
  if (f <= 240 || f % 40 != 0) return;
  const MakeCube* b = t.world().Find("Scripts")->GetComponent<MakeCube>();
  const bool second = f % 80 != 0;
  if (b->enPairHitX1 < 0) return;
  const Vec3 p =
      WorldToScreenPoint(*MainCamera(), b->CellPosition(second ? b->enPairHitX2 : b->enPairHitX1,
                                                        second ? b->enPairHitY2 : b->enPairHitY1));
  t.engine().InjectPress({p.x, p.y});
}

TEST(Redraw, APartlyRedrawnFrameIsTheWholePicture) {
  // Tiles turning face up, sliding after matches, a selection, a hint: every
  // frame drawn in part shows what the whole frame shows. Also in a window
  // wider than the screen, where the backdrop beyond it is drawn scaled and
  // the windmill turns beside it.
  struct Window {
    int w, h;
  };
  for (const Window win : {Window{360, 640}, Window{640, 360}}) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
    TestEngine t(win.w, win.h);
    Offscreen off(win.w, win.h);
    StartStage(t);
    int drawn = 0, wrong = 0;
    for (int f = 0; f < 60 * 10; ++f) {
      PressAPairNowAndThen(t, f);
      if (f == 500) t.engine().InjectClick(*t.world().Find(play::kPbHint));
      if (!WindowFrame(t, off) || ++drawn % 2) continue;
      const int differ = off.DiffersFromFullRedraw();
      if (differ > 0 && ++wrong <= 3) ADD_FAILURE() << differ << " pixels differ in frame " << f;
    }
    EXPECT_GT(drawn, 300);
  }
}

TEST(Redraw, AFrameBuiltInPartIsTheFrameBuiltWhole) {
  // The fan's steps, the clock's bar and seconds, tiles turning in place,
  // a selected tile's and a hint's pulsing halos: frame after frame made by
  // putting only the changed objects' parts in the last list, the picture
  // is the one a list built whole gives.
  TestEngine t(360, 640);
  Offscreen off(360, 640), whole(360, 640);
  StartStage(t, 0);
  int inPart = 0, wrong = 0;
  for (int f = 0; f < 60 * 12; ++f) {
    if (f < 480) PressAPairNowAndThen(t, f);
    if (f == 540) t.engine().InjectClick(*t.world().Find(play::kPbHint));
    const std::uint64_t before = off.renderer().framesBuiltInPart();
    WindowFrame(t, off);
    // Built whole every frame, as its pictures and sizes seen would be.
    whole.renderer().Invalidate();
    whole.Draw(t.engine());
    if (off.renderer().framesBuiltInPart() == before) continue;
    ++inPart;
    EXPECT_EQ(off.renderer().itemCount(), whole.renderer().itemCount()) << "frame " << f;
    const int differ = off.DiffersFrom(whole.Pixels());
    if (differ > 0 && ++wrong <= 3) ADD_FAILURE() << differ << " pixels differ in frame " << f;
  }
  EXPECT_GT(inPart, 60);
}

TEST(Redraw, ADialogPaintedAheadOpensWholeInItsFirstFrame) {
  // The stage-won dialog, hidden, asked for ahead: its ribbon, buttons and
  // letters are painted by the worker before it opens, so its first frame
  // misses none of them. Not asked for, that frame waits for some.
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "painted ahead" : "not painted ahead");
    TestEngine t(720, 1280);
    Offscreen off(720, 1280, /*useWorker=*/true);
    StartStage(t);
    for (int f = 0; f < 30; ++f) WindowFrame(t, off);
    GameObject* dialog = t.world().Find(play::kMidPass);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->activeSelf());
    if (ahead) off.renderer().PaintAhead(*dialog, t.engine().screenHeight());
    // However long the worker takes on a busy machine.
    for (int i = 0; i < 5000 && off.art().Busy(); ++i) {
      WindowFrame(t, off);
      SDL_Delay(1);
    }
    dialog->SetActive(true);
    WindowFrame(t, off);
    if (ahead)
      EXPECT_EQ(off.renderer().missingPictures(), 0);
    else
      EXPECT_GT(off.renderer().missingPictures(), 10);
  }
}

TEST(Redraw, APrizeLabelStaysOnScreenWhileTheGameKeepsIt) {
  TestEngine t(720, 1280);
  Offscreen off(720, 1280, /*useWorker=*/true);
  StartStage(t);
  for (int f = 0; f < 600 && !Play(t).ExtraObjsExist[0]; ++f) WindowFrame(t, off);
  ASSERT_TRUE(Play(t).ExtraObjsExist[0]);
  const Color ink = Play(t).ExtraObjsFont.normal.textColor;
  // Pixels of the label's own colour in its box, as the window shows it.
  auto labelPixels = [&] {
    const PlayScript& p = Play(t);
    const int x0 = static_cast<int>(p.ExtraObjsPosX[0]), y0 = static_cast<int>(p.ExtraObjsPosY[0]);
    int n = 0;
    for (int y = y0 - 10; y < y0 + 80; ++y)
      for (int x = x0 - 10; x < x0 + 160; ++x) n += Near(off.Pixel(x, y), ink, 0.06f);
    return n;
  };
  // The label's picture is painted by the worker, so on a busy machine it may come some
  // frames after the label (these frames take no real time); from then on it must stay as long as
  // the game keeps the label.
  int shown = 0, gone = 0, firstSeen = -1;
  for (int f = 0; f < 60 * 4; ++f) {
    WindowFrame(t, off);
    const bool kept = Play(t).ExtraObjsExist[0];
    const int n = labelPixels();
    if (firstSeen < 0 && n >= 20) firstSeen = f;
    if (kept && n < 20 && firstSeen >= 0)
      ADD_FAILURE() << "label kept but not seen " << f << " frames in";
    shown += kept;
    gone += !kept && n == 0;
  }
  EXPECT_GE(firstSeen, 0);
  EXPECT_GE(shown, 175);  // 3 s at 60 frames a second
  EXPECT_GT(gone, 0);
}

}  // namespace
}  // namespace pp::test
