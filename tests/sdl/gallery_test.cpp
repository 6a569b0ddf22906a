// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The screenshot gallery: every screen of the game on the four screen shapes,
// drawn by the window's renderer. Disabled in the suite; scripts/screenshots
// runs it with PAIRPATH_GALLERY naming the folder to fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_launch.hpp"
#include "modes/modes_store.hpp"
#include "platform/physics.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

// Null when the world has no object named Scripts or that object carries no MakeCube; TapCell and
// MatchOnce then do nothing.
MakeCube* Board(TestEngine& t) {
  GameObject* s = t.world().Find("Scripts");
  return s ? s->GetComponent<MakeCube>() : nullptr;
}

PlayScript* Play(TestEngine& t) {
  GameObject* p = t.world().Find(play::kController);
  return p ? p->GetComponent<PlayScript>() : nullptr;
}

// Presses where the board's cell is seen.
void TapCell(TestEngine& t, int x, int y) {
  // The cell's place in the world is projected through the main camera, so the press lands on the
  // tile at whatever screen shape the engine has. This only injects the press: callers run frames
  // afterwards so that the game can act on it.
  MakeCube* b = Board(t);
  GameObject* cam = MainCamera();
  if (!b || !cam) return;
  const Vec3 p = WorldToScreenPoint(*cam, b->CellPosition(x, y));
  t.engine().InjectPress({p.x, p.y});
}

// Runs frames while the renderer follows them (effects start when first seen).
void Watch(TestEngine& t, Offscreen& off, float seconds) {
  // The frame count assumes 60 frames a second and drops fractions: 0.1 s is 6 frames, 4.5 s is
  // 270.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    t.Frames(1);
    // Only the draw list is made here, which is enough for effects to count as seen; nothing is
    // painted until the test calls Draw.
    off.renderer().Build(t.engine(), off.width(), off.height(), {});
  }
}

// A path that finds nothing is passed over without failing, and the frame still runs. After
// renaming a button, look at the picture: it would show the screen before the click.
void Click(TestEngine& t, const char* path) {
  if (GameObject* o = t.world().Find(path)) t.engine().InjectClick(*o);
  t.Frames(1);
}

// Starts a stage and waits until every tile is face up and the clock runs.
void StartStage(TestEngine& t, int style, int level, int step = 0) {
  // These are static fields, not arguments of the scene, so they are set before the load for the
  // new scene to start with this stage.
  MenuScript::SelStyle = style;
  MenuScript::SelLevel = level;
  MenuScript::SelStep = step;
  if (step > 0) PlayScript::DirectNextPlay = true;
  t.world().LoadSceneNow("MainGame");
  // Waits at most 600 frames, 10 s of game time, so a stage that never gets ready cannot hang the
  // run. The 3.2 s after it pass in either case.
  for (int i = 0; i < 600 && !PlayScript::ReadyRunFlag; ++i) t.Frames(1);
  t.Seconds(3.2f);
}

// Matches the first linkable pair the board counted; false when none.
bool MatchOnce(TestEngine& t) {
  MakeCube* b = Board(t);
  // A negative column or a count of zero means there is no pair to press, so no press is sent and
  // no frame is run.
  if (!b || b->enPairHitX1 < 0 || MakeCube::enPairAmounmt <= 0) return false;
  // Touches closer than 0.1 s are dropped.
  TapCell(t, b->enPairHitX1, b->enPairHitY1);
  // At 60 frames a second 8 frames are about 0.13 s, past the limit; 6 would be just 0.1 s.
  t.Frames(8);
  TapCell(t, b->enPairHitX2, b->enPairHitY2);
  t.Frames(1);
  // True says that both presses were sent, not that the board took the pair.
  return true;
}

// Plays pair after pair until FinalFlag leaves 0. A round with a pair runs 8 + 1 + 12 = 21 frames;
// one without runs 10 + 12 = 22, giving the board time to offer a pair again. The limit of 200
// rounds ends the loop even if the stage never finishes.
void ClearBoard(TestEngine& t) {
  for (int i = 0; i < 200 && PlayScript::FinalFlag == 0; ++i) {
    if (!MatchOnce(t)) t.Frames(10);
    t.Frames(12);
  }
}

// Starts a deal as its page would, and waits until it is played.
void StartDeal(TestEngine& t, const std::function<void()>& start) {
  PlayScript::ReadyRunFlag = false;
  start();
  t.Frames(2);
  for (int i = 0; i < 600 && !PlayScript::ReadyRunFlag; ++i) t.Frames(1);
  t.Seconds(1.5f);
}

// Relaxed play a few matches in, one of them undone: undo and redo both lit.
void RelaxedDeal(TestEngine& t, Offscreen& off) {
  StartDeal(t, [] {
    modes::StartNumberedDeal(4210, {tile_sets::TileSet::Animal, 0}, modes::Pace::Relaxed);
  });
  for (int i = 0; i < 4; ++i) MatchOnce(t), t.Frames(40);
  Click(t, "DealHud/Canvas/pb_undo");
  Watch(t, off, 1.0f);
}

// The daily deal of 2027-01-04 at its end, its line shared.
void DailyEnd(TestEngine& t, Offscreen& off) {
  modes::SetDealDate(pp::LocalDate{2027, 1, 4});
  StartDeal(t, [] { modes::StartDailyDeal(); });
  for (int i = 0; i < 6; ++i) MatchOnce(t), t.Frames(30);
  MenuScript::CurrentRunTime = 355;
  Watch(t, off, 6.0f);
  Click(t, "DealEnd/Canvas/PbShare");
  Watch(t, off, 0.5f);
}

// The page beside the classic run, from the menu's corner, on one of its
// pages ("" for the hub); a few days and runs on record to show.
void ModesPage(TestEngine& t, const char* pageButton) {
  modes::SetDealDate(pp::LocalDate{2027, 1, 4});
  modes::ModesStore store = modes::ModesStore::Current();
  for (int d = 20; d <= 31; ++d)
    if (d % 5 != 0) store.RecordDaily({2026, 12, d}, d % 4 != 0, 3000 + 37 * d, d);
  for (int d = 1; d <= 3; ++d) store.RecordDaily({2027, 1, d}, true, 4000 + 10 * d, 20 + d);
  for (int level = 0; level < 3; ++level) {
    for (int i = 0; i < 5 - level; ++i) store.RecordRunStarted(level);
    for (int i = 0; i < 3 - level; ++i) store.RecordRunWon(level, 5200 + 900 * level + 70 * i);
    store.RecordStageWon(level, 48.4f + 11.3f * static_cast<float>(level));
    store.RecordRelaxedClear(level, 95.2f + 20 * static_cast<float>(level));
  }
  t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
  Click(t, "MenuGroup/Canvas/PbModes");
  t.Frames(2);
  if (*pageButton) Click(t, pageButton);
  t.Frames(2);
}

struct Shot {
  // Starts the file's name, and its ending picks the language.
  const char* name;
  // Brings the game to the moment to be pictured. It is handed the Offscreen for shots whose
  // effects must be watched before the final Draw.
  std::function<void(TestEngine&, Offscreen&)> setUp;
  bool allShapes;
};

TEST(Gallery, DISABLED_Screens) {
  const char* dir = std::getenv("PAIRPATH_GALLERY");
  ASSERT_TRUE(dir && *dir) << "set PAIRPATH_GALLERY to the folder to fill";
  const Shot shots[] = {
      {"menu",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
       },
       true},
      {"menu_chinese",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
       },
       false},
      {"difficulty",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
         Click(t, "MenuGroup/Canvas/PbPlayAnimal");
         t.Frames(2);
       },
       false},
      {"help",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
         Click(t, "MenuGroup/Canvas/PbHelp");
         t.Frames(2);
       },
       true},
      {"board_mahjong", [](TestEngine& t, [[maybe_unused]] Offscreen& off) { StartStage(t, 0, 1); },
       true},
      {"board_animal", [](TestEngine& t, [[maybe_unused]] Offscreen& off) { StartStage(t, 1, 0); },
       true},
      {"board_summer", [](TestEngine& t, [[maybe_unused]] Offscreen& off) { StartStage(t, 2, 2); },
       true},
      {"match",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 0, 0);
         MakeCube* b = Board(t);
         // One match, then a second whose line still shows, and a tile selected.
         MatchOnce(t), t.Frames(30), MatchOnce(t), Watch(t, off, 0.1f);
         TapCell(t, b->enPairHitX1, b->enPairHitY1);
         t.Frames(2);
       },
       false},
      {"hint",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 1, 0);
         Click(t, "MenuGroup/Canvas/pb_hint");
         t.Frames(20);
       },
       false},
      {"pause",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 2, 0);
         Click(t, "MenuGroup/Canvas/pb_pause");
         t.Seconds(1.5f);
       },
       false},
      {"stage_won",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 0, 0);
         ClearBoard(t);
         Watch(t, off, 4.5f);
       },
       true},
      {"run_won",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 1, 0, 4);
         ClearBoard(t);
         Watch(t, off, 9.0f);
       },
       false},
      {"game_over",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 2, 1);
         if (PlayScript* p = Play(t)) MenuScript::CurrentRunTime = p->MaxDefTime - 0.5f;
         Watch(t, off, 3.0f);
       },
       true},
      // The deals beside the classic run: relaxed play's HUD, the daily deal's
      // end with Share, a numbered deal cleared with the next number.
      {"deal_relaxed", RelaxedDeal, true},
      {"deal_daily_end", DailyEnd, true},
      {"deal_numbered_end",
       [](TestEngine& t, Offscreen& off) {
         StartDeal(t, [] {
           modes::StartNumberedDeal(1234, {tile_sets::TileSet::Mahjong, 0}, modes::Pace::Timed);
         });
         ClearBoard(t);
         Watch(t, off, 3.0f);
       },
       true},
      // The page beside the classic run, each of its pages.
      {"modes_hub", [](TestEngine& t, Offscreen&) { ModesPage(t, ""); }, true},
      {"modes_statistics",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbStatistics"); }, true},
      {"modes_settings",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbSettings"); }, true},
      {"modes_about",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbAbout"); }, false},
      {"modes_hub_chinese", [](TestEngine& t, Offscreen&) { ModesPage(t, ""); }, false},
      {"modes_statistics_chinese",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbStatistics"); },
       false},
      {"modes_settings_traditional",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbSettings"); }, false},
      {"modes_about_traditional",
       [](TestEngine& t, Offscreen&) { ModesPage(t, "ModesGroup/Canvas/Hub/PbAbout"); }, false},
      {"deal_relaxed_chinese", RelaxedDeal, false},
      {"deal_daily_end_chinese", DailyEnd, false},
      {"deal_daily_end_traditional", DailyEnd, false},
      // Chinese screens: the shot's name ends in _chinese or _traditional.
      {"help_chinese",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
         Click(t, "MenuGroup/Canvas/PbHelp");
         t.Frames(2);
       },
       false},
      {"difficulty_traditional",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         t.engine().prefs().SetInt("RecordScore0", 4310);
         t.engine().prefs().SetInt("RecordCount0", 2);
         t.world().LoadSceneNow("Start"), t.Seconds(1.2f);
         Click(t, "MenuGroup/Canvas/PbPlayMahjong");
         t.Frames(2);
       },
       false},
      {"game_over_chinese",
       [](TestEngine& t, [[maybe_unused]] Offscreen& off) {
         StartStage(t, 0, 0);
         if (PlayScript* p = Play(t)) MenuScript::CurrentRunTime = p->MaxDefTime - 0.5f;
         Watch(t, off, 3.0f);
       },
       false},
  };
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{720, 1280}, {1080, 2340}, {768, 1024},  {1200, 1800},
                          {1280, 800}, {1920, 1080}, {1000, 1000}, {2560, 1440}};
  // PAIRPATH_GALLERY_SHAPE (e.g. "1920x1080") makes the pictures of one shape only.
  const char* only = std::getenv("PAIRPATH_GALLERY_SHAPE");
  for (const Shape s : shapes) {
    if (only && *only && std::to_string(s.w) + "x" + std::to_string(s.h) != only) continue;
    for (const Shot& shot : shots) {
      if (!shot.allShapes && s.w != 720) continue;
      const std::string name = shot.name;
      TestEngine t(s.w, s.h,
                   name.ends_with("_chinese")       ? "ChineseSimplified"
                   : name.ends_with("_traditional") ? "ChineseTraditional"
                                                    : "English");
      Offscreen off(s.w, s.h);
      RegisterGameContent(t.engine());
      shot.setUp(t, off);
      off.Draw(t.engine());
      const std::string file = std::string(dir) + "/" + shot.name + "_" + std::to_string(s.w) +
                               "x" + std::to_string(s.h) + ".png";
      off.Save(file);
    }
  }
}

}  // namespace
}  // namespace pp::test
