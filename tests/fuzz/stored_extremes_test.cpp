// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the fuzzing of stored progress found, kept as plain tests: a stored
// run with scores, counts and a stage at the top of the integer range is
// continued and played without any integer overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "app/dumps.hpp"
#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "state/prefs_keys.hpp"
#include "support/test_engine.hpp"

namespace {

PlayScript* Controller(pp::World& world) {
  pp::GameObject* obj = world.Find(play::kController);
  return obj ? obj->GetComponent<PlayScript>() : nullptr;
}

TEST(StoredExtremes, ScoresAndCountsAtTheTopAreBroughtIntoRangeAndPlayOn) {
  pp::test::TestEngine t;
  pp::Prefs& prefs = t.engine().prefs();
  prefs.SetInt(keys::RdProgressCleanFlag, 2);
  prefs.SetInt(keys::SelNewStep, 0);
  prefs.SetInt(keys::RdLevel, 0);
  prefs.SetInt(keys::RdStyle, 0);
  prefs.SetInt(keys::RdStep, INT_MAX);
  prefs.SetInt(keys::RdScore, INT_MAX);
  prefs.SetInt(keys::RdTotal, INT_MAX);
  prefs.SetInt(keys::RdHint, INT_MAX);
  prefs.SetInt(keys::RdReshuffle, INT_MAX);
  for (int y = 0; y < 16; ++y)  // one pair, side by side in row 1
    prefs.SetString(keys::RdTabDefBufPrefix + std::to_string(y),
                    y == 1 ? "0550000000000000" : "0000000000000000");
  RegisterGameContent(t.engine());
  t.world().LoadSceneNow("Start");
  t.Seconds(1.0f);
  ASSERT_EQ(t.world().activeScene(), "Menu");
  t.engine().InjectClick(*t.world().Find(MenuScript::kPbContinue));
  t.Seconds(4.0f);

  PlayScript* pc = Controller(t.world());
  ASSERT_NE(pc, nullptr);
  ASSERT_EQ(pc->RunStep, play::kPlaying);
  EXPECT_EQ(pc->SelLevelName, "E-2147483648");
  EXPECT_EQ(MenuScriptState::CurrentTotalScore, 1'000'000'000);
  EXPECT_EQ(MenuScriptState::HintCount, 1'000'000'000);
  EXPECT_TRUE(
      t.Logged("ReadProcress: stored RdScore 2147483647 is out of range, reading 1000000000"));

  // The last pair: points are added and the stage is won.
  for (int x : {1, 2}) {
    pp::Vec2 p;
    ASSERT_TRUE(CellScreenPoint(x, 1, p));
    t.engine().InjectPress(p);
    t.Seconds(0.2f);
  }
  EXPECT_EQ(PlayScriptState::FinalFlag, 1);
  EXPECT_GT(MenuScriptState::CurrentTotalScore, 1'000'000'000);
  t.Seconds(3.0f);
  EXPECT_GE(pc->RunStep, play::kStageWon);
}

}  // namespace
