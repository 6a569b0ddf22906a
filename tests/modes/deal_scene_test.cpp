// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deal scene in the whole game: relaxed play undone to its first board
// bit for bit and redone, restart, the daily deal's end and Share, the next
// number, and the classic state given back on leaving.
#include <gtest/gtest.h>

#include <string>

#include "board/link_rule.hpp"
#include "board/make_cube.hpp"
#include "modes/deal_play.hpp"
#include "modes/mode_names.hpp"
#include "modes/modes_store.hpp"
#include "play/game_launch.hpp"

namespace {

using pp::test::GameLaunch;
using C = MakeCubeState;

struct Board {
  board::CellGrid index, kind;
  friend bool operator==(const Board&, const Board&) = default;
};
Board Now() { return {C::childCubeObjIdx, C::childCubeObjType}; }

modes::DealPlay* Deal(GameLaunch& g) {
  pp::GameObject* obj = g.world().Find(modes::kDealController);
  return obj ? obj->GetComponent<modes::DealPlay>() : nullptr;
}

// The board is still: no slide, re-deal or guard left.
void Settle(GameLaunch& g) {
  g.Do("frames 40");
  for (int i = 0; i < 600 && (C::BusyTime > 0 || C::RepTime > 0); ++i) g.Do("frames 1");
}

// Matches the first pair the board counts as linkable, by two taps.
bool MatchAPair(GameLaunch& g) {
  const board::PairCount p =
      board::CountPairs(C::childCubeObjIdx, C::childCubeObjType, C::DefMaxX, C::DefMaxY);
  if (!p.found) return false;
  g.Do("tap-cell " + std::to_string(p.first.x) + " " + std::to_string(p.first.y) +
       "\nframes 8\ntap-cell " + std::to_string(p.second.x) + " " + std::to_string(p.second.y));
  Settle(g);
  return true;
}

// Every tile object is named after the cell the grid holds it in.
void ExpectTilesInTheirCells() {
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y)
      if (const int j = C::childCubeObjIdx[x][y]; j > 0) {
        ASSERT_TRUE(C::childCubeObj[j]) << x << "," << y;
        EXPECT_EQ(C::childCubeObj[j]->name(), MakeCube::TileName(j, x, y));
      }
}

TEST(DealScene, RelaxedPlayUndoneIsTheFirstBoardBitForBitAndRedoneTheSame) {
  pp::test::TempDir dir;
  GameLaunch g(dir.path());
  g.ToMenu();
  g.Do("deal 31 animal easy relaxed\nuntil DealPlay.phase == playing 10\nframes 30");
  modes::DealPlay* d = Deal(g);
  ASSERT_NE(d, nullptr);
  const Board first = Now();
  const int tiles = PlayScriptState::CardAmount;
  ASSERT_EQ(tiles, 64);

  for (int i = 0; i < 6; ++i) ASSERT_TRUE(MatchAPair(g));
  g.Do("key h\nframes 100");  // a hint by key: free, counted, no play
  EXPECT_EQ(d->hintsUsed(), 1);
  g.Do("click DealHud/Canvas/pb_reshuffle\nframes 150");
  Settle(g);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(MatchAPair(g));
  const Board last = Now();
  const int score = MenuScriptState::CurrentScore;
  EXPECT_EQ(d->history().done(), 12);
  EXPECT_EQ(d->reshufflesUsed(), 1);
  EXPECT_EQ(PlayScriptState::CardAmount, tiles - 22);

  // Undo everything, by key and by button.
  for (int i = 0; i < 12; ++i) {
    g.Do(i % 2 ? "key ctrl-z" : "click DealHud/Canvas/pb_undo");
    Settle(g);
  }
  EXPECT_FALSE(d->CanUndo());
  EXPECT_TRUE(Now() == first);
  EXPECT_EQ(PlayScriptState::CardAmount, tiles);
  EXPECT_EQ(MenuScriptState::CurrentScore, 0);
  ExpectTilesInTheirCells();

  for (int i = 0; i < 12; ++i) {
    g.Do(i % 2 ? "key ctrl-y" : "key ctrl-shift-z");
    Settle(g);
  }
  EXPECT_FALSE(d->CanRedo());
  EXPECT_TRUE(Now() == last);
  EXPECT_EQ(MenuScriptState::CurrentScore, score);
  EXPECT_EQ(d->undos(), 12);
  EXPECT_EQ(d->redos(), 12);
  ExpectTilesInTheirCells();

  // Restart deals the first board again, with nothing to undo.
  g.Do("key f2\nframes 2\nuntil DealPlay.phase == playing 10\nframes 30");
  EXPECT_TRUE(Now() == first);
  ASSERT_NE(Deal(g), nullptr);
  EXPECT_FALSE(Deal(g)->history().CanUndo());
}

TEST(DealScene, TimedDealRefusesUndoAndTheDailyEndSharesItsLine) {
  pp::test::TempDir dir;
  GameLaunch g(dir.path());
  g.ToMenu();
  g.Do("date 2027-01-04\ndaily\nuntil DealPlay.phase == playing 10");
  modes::DealPlay* d = Deal(g);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->relaxed());
  EXPECT_FLOAT_EQ(d->allowance(), 360);                        // medium's first stage
  EXPECT_EQ(g.world().Find(modes::kPbUndo.c_str()), nullptr);  // no undo button
  ASSERT_TRUE(MatchAPair(g));
  g.Do("key ctrl-z");
  Settle(g);
  EXPECT_EQ(PlayScriptState::CardAmount, 118);  // no undo in a timed deal

  MenuScriptState::CurrentRunTime = 359.9f;
  // By keyboard: the first key shows the focus on the panel's first button.
  g.Do("until DealPlay.phase == \"time up\" 2\nframes 2\nkey tab\nframes 1\nkey enter\nframes 2");
  EXPECT_EQ(g.engine().lastCopied(),
            "Pair Path · 2027-01-04 · Medium · Summer · time up, 118 tiles left · " +
                std::to_string(MenuScriptState::CurrentScore));
  const modes::DailyDay day = modes::ModesStore::Current().Daily({2027, 1, 4});
  EXPECT_TRUE(day.played);
  EXPECT_FALSE(day.cleared);
}

TEST(DealScene, NextNumberThenHomeGivesTheClassicStateBack) {
  pp::test::TempDir dir;
  GameLaunch g(dir.path());
  g.ToMenu();
  MenuScriptState::SelLevel = 2;
  MenuScriptState::SelStyle = 1;
  MenuScriptState::CurrentScore = 777;
  MenuScriptState::CurrentRunTime = 12.5f;
  g.Do("deal 9 summer\nuntil DealPlay.phase == playing 10");
  ASSERT_NE(Deal(g), nullptr);
  EXPECT_EQ(MenuScriptState::SelStyle, 2);
  while (MatchAPair(g)) {
  }
  g.Do("until DealPlay.phase == cleared 5\nframes 2");
  EXPECT_EQ(Deal(g)->result().number, 9);
  EXPECT_TRUE(Deal(g)->result().cleared);
  EXPECT_GT(Deal(g)->result().score, 320);  // 32 pairs and the time left
  g.Do("click DealEnd/Canvas/PbNextDeal\nframes 2\nuntil DealPlay.phase == playing 10");
  EXPECT_EQ(modes::Active().number, 10);
  EXPECT_EQ(modes::Active().kind.set, tile_sets::TileSet::Summer);
  g.Do("click DealHud/Canvas/pb_home\nframes 2\nuntil scene == Menu 5");
  EXPECT_EQ(MenuScriptState::SelLevel, 2);
  EXPECT_EQ(MenuScriptState::SelStyle, 1);
  EXPECT_EQ(MenuScriptState::CurrentScore, 777);
  EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 12.5f);
}

}  // namespace
