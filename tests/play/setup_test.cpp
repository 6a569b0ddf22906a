// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The controller's set-up: the three paths, their allowances, the time allowance, the
// scene objects it prepares, and a stored run that cannot be restored.
#include "play_fixture.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;

// Steps outside 0 to 4 take the value of step 4, on either side: for level 0 both 7 and -1 give
// 160 seconds. Levels 1 and 2 lose 10 seconds a step after 360.
TEST(StageTimeAllowanceTest, FollowsTheTableAndTakesTheLastColumnOutsideIt) {
  struct Case {
    int level, step;
    float seconds;
  };
  const Case cases[] = {
      {0, 0, 180}, {0, 1, 180},  {0, 2, 170}, {0, 3, 170}, {0, 4, 160},
      {0, 7, 160}, {0, -1, 160}, {1, 0, 360}, {1, 1, 350}, {1, 2, 340},
      {1, 3, 330}, {1, 4, 320},  {2, 0, 360}, {2, 4, 320}, {2, 9, 320},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StageTimeAllowance(c.level, c.step), c.seconds) << c.level << " " << c.step;
}

// Steps count from 0 but names from 1, so step 3 reads "4". A level beyond the table falls back to
// "H" instead of reading past it.
TEST(LevelNameTest, NamesTheDifficultyAndTheStageFromOne) {
  EXPECT_EQ(LevelName(0, 0), "E-1");
  EXPECT_EQ(LevelName(1, 3), "M-4");
  EXPECT_EQ(LevelName(2, 4), "H-5");
  EXPECT_EQ(LevelName(5, 0), "H-1");
}

// Nothing is loaded in advance here: the set-up reads the static state in the scene's first frame,
// so each test fills that state and then calls LoadPlay.
class SetupTest : public PlayTest {};

// With neither the continue nor the next-stage flag raised, the set-up takes the new-run path.
TEST_F(SetupTest, NewRunSetsTheAllowancesOfItsDifficultyAndClearsTheRun) {
  struct Case {
    int level;
    int hints, reshuffles;
    float seconds;
    const char* name;
  };
  for (const Case& c :
       {Case{0, 3, 3, 180, "E-1"}, Case{1, 3, 2, 360, "M-1"}, Case{2, 1, 1, 360, "H-1"}}) {
    M::SelLevel = c.level;
    M::SelStep = 0;
    // Leftovers of an earlier run, all nonzero, so that the zeros checked below prove a reset. The
    // bonus is different: its cleared value is -1.
    M::CurrentScore = M::CurrentTotalScore = 77;
    M::CurrentRunTime = 12;
    P::SeledBonusValue = 2;
    LoadPlay();
    EXPECT_EQ(M::HintCount, c.hints) << c.level;
    EXPECT_EQ(M::ReshuffleCount, c.reshuffles) << c.level;
    EXPECT_EQ(P().MaxDefTime, c.seconds) << c.level;
    EXPECT_EQ(P().SelLevelName, c.name);
    EXPECT_EQ(P::SeledBonusValue, -1);
    EXPECT_EQ(M::CurrentScore, 0);
    EXPECT_EQ(M::CurrentTotalScore, 0);
    EXPECT_EQ(M::CurrentRunTime, 0);
    EXPECT_EQ(Obj(play::kTextHint).GetComponent<UiText>()->text(), std::to_string(c.hints));
    EXPECT_EQ(Obj(play::kTextReshuffle).GetComponent<UiText>()->text(),
              std::to_string(c.reshuffles));
    // The recorder is emptied when the fixture is built, not between rounds, so just the newest
    // message belongs to this load.
    EXPECT_EQ(Received().back(), "Start1");
    EXPECT_TRUE(te().Logged("MaxDefTime " + FormatNumber(c.seconds)));
  }
}

// Levels 0 and 1 get their full allowances back at each stage: 0 hints become 3. Level 2 keeps
// what is left, so 0 hints stay 0 and 2 reshuffles stay 2, above the single one a new run gets.
TEST_F(SetupTest, NextStageKeepsTheRunAndHardCarriesWhatIsLeft) {
  struct Case {
    int level, step;
    int hintsLeft, reshufflesLeft;
    int hints, reshuffles;
    float seconds;
    const char* name;
  };
  for (const Case& c : {Case{0, 2, 0, 1, 3, 3, 170, "E-3"}, Case{1, 3, 1, 0, 3, 2, 330, "M-4"},
                        Case{2, 4, 0, 2, 0, 2, 320, "H-5"}}) {
    M::SelLevel = c.level;
    M::SelStep = c.step;
    M::HintCount = c.hintsLeft;
    M::ReshuffleCount = c.reshufflesLeft;
    M::CurrentTotalScore = 1400;
    // The flag works once: set-up consumes it, so it has to be raised again for each round.
    P::DirectNextPlay = true;
    P::SeledBonusValue = 3;
    LoadPlay();
    EXPECT_EQ(M::HintCount, c.hints);
    EXPECT_EQ(M::ReshuffleCount, c.reshuffles);
    EXPECT_EQ(P().MaxDefTime, c.seconds);
    EXPECT_EQ(P().SelLevelName, c.name);
    EXPECT_EQ(P().SelStep, c.step);
    EXPECT_EQ(M::CurrentTotalScore, 1400);
    EXPECT_EQ(P::SeledBonusValue, 3);  // granted when the clock starts
    EXPECT_FALSE(P::DirectNextPlay);
    EXPECT_TRUE(te().Logged("DirectNextPlay.............. True"));
  }
}

void StoreRun(Prefs& prefs, int level, int step, int newStep) {
  prefs.SetInt(keys::RdProgressCleanFlag, 2);
  prefs.SetInt(keys::RdLevel, level);
  prefs.SetInt(keys::RdStyle, 1);
  prefs.SetInt(keys::RdStep, step);
  prefs.SetInt(keys::SelNewStep, newStep);
  prefs.SetInt(keys::RdScore, 300);
  prefs.SetInt(keys::RdTotal, 1400);
  prefs.SetInt(keys::RdHint, 2);
  prefs.SetInt(keys::RdReshuffle, 1);
  // Two rows of one kind each: tiles go in pairs in every layout the game writes.
  prefs.SetString("RdTabDefBuf3", "0012<R0000000000");
  prefs.SetString("RdTabDefBuf4", "0012<R0000000000");
}

TEST_F(SetupTest, ContinueRestoresTheStoredRunAndKeepsTheTimeUsed) {
  StoreRun(prefs(), 1, 2, 0);
  M::SelContinueFlag = true;
  // StoreRun writes no key for the time used, so the 42 seconds can survive only in this static
  // field. The set-up must leave it alone when continuing in the middle of a stage.
  M::CurrentRunTime = 42;
  P::SeledBonusValue = 4;
  LoadPlay();
  EXPECT_EQ(P().SelLevel0, 1);
  EXPECT_EQ(P().SelStyle, 1);
  EXPECT_EQ(P().SelStep, 2);
  EXPECT_EQ(M::SelLevel, 1);
  EXPECT_EQ(M::SelStep, 2);
  EXPECT_EQ(M::HintCount, 2);
  EXPECT_EQ(M::ReshuffleCount, 1);
  EXPECT_EQ(M::CurrentScore, 300);
  EXPECT_EQ(M::CurrentTotalScore, 1400);
  EXPECT_EQ(M::CurrentRunTime, 42);
  EXPECT_EQ(P::SeledBonusValue, -1);
  EXPECT_EQ(P().MaxDefTime, 340);
  EXPECT_EQ(P().SelLevelName, "M-3");
  EXPECT_EQ(MakeCubeState::childCubeObjType[2][3], 1);
  EXPECT_EQ(MakeCubeState::childCubeObjType[4][3], 12);
  EXPECT_EQ(MakeCubeState::childCubeObjType[5][3], 34);
  EXPECT_EQ(Received().back(), "StartContinue");
  EXPECT_FALSE(M::SelContinueFlag);
  EXPECT_TRUE(te().Logged("ReadProcress SelNewStep 0"));
}

// The new-step mark of 1 drops the stage score of 300 and the 42 seconds, but keeps the total and
// the hints. The board is still started through the continue message.
TEST_F(SetupTest, ContinueAtTheStartOfAStageRestartsItsScoreAndTime) {
  StoreRun(prefs(), 0, 2, 1);
  M::SelContinueFlag = true;
  M::CurrentRunTime = 42;
  LoadPlay();
  EXPECT_EQ(M::CurrentScore, 0);
  EXPECT_EQ(M::CurrentRunTime, 0);
  EXPECT_EQ(M::CurrentTotalScore, 1400);
  EXPECT_EQ(M::HintCount, 2);
  EXPECT_EQ(Received().back(), "StartContinue");
}

// The tables cover levels 0 to 2. Any other stored level drops the whole stored run: the step is 0
// despite the 2 in both the store and the menu state, and the total starts at 0.
TEST_F(SetupTest, StoredDifficultyOutsideTheTablesStartsANewRunInstead) {
  for (int level : {-1, 3, 1000}) {
    StoreRun(prefs(), level, 2, 0);
    M::SelLevel = 0;
    M::SelStep = 2;
    M::SelContinueFlag = true;
    // The error line has to come from this round's level, so lines of earlier rounds are removed.
    te().ClearLog();
    LoadPlay();
    EXPECT_EQ(P().SelLevel0, 0) << level;
    EXPECT_EQ(P().SelStep, 0);
    EXPECT_EQ(M::HintCount, 3);
    EXPECT_EQ(M::CurrentTotalScore, 0);
    EXPECT_EQ(P().MaxDefTime, 180);
    EXPECT_EQ(Received().back(), "Start1");
    EXPECT_FALSE(M::SelContinueFlag);
    EXPECT_TRUE(std::any_of(te().log().begin(), te().log().end(), [](const LogLine& l) {
      return l.error && l.text.find("starting a new run") != std::string::npos;
    }));
  }
}

TEST_F(SetupTest, PreparesTheSceneAndTheSignals) {
  // Signals as an earlier scene could leave them; they are static and outlive it, so set-up has to
  // reset each one.
  P::PauseFlag = true;
  P::FinalFlag = 2;
  P::ReadyRunFlag = true;
  LoadPlay();
  EXPECT_TRUE(StartScriptState::BannerViewCloseFlag);
  EXPECT_FALSE(P::PauseFlag);
  EXPECT_EQ(P::FinalFlag, 0);
  EXPECT_FALSE(P::ReadyRunFlag);
  EXPECT_EQ(P().GameOverType, 0);
  // The wait is set to 3 seconds and the same first frame already takes its 1/16 off, leaving
  // 2.9375.
  EXPECT_FLOAT_EQ(P().KeyBusyTime, 3.0f - kDt);
  EXPECT_FALSE(engine().input().multiTouchEnabled);
  EXPECT_TRUE(Active(play::kPbPause));
  EXPECT_FALSE(Active(play::kPbStart));
  EXPECT_FALSE(Active(play::kFinalPass));
  EXPECT_FALSE(Active(play::kMidPass));
  EXPECT_FALSE(Active(play::kGameOver));
  EXPECT_EQ(P().CowOrgPas, Obj(play::kCowHurry).position());
  EXPECT_EQ(P().CowDestPos, Obj(play::kClockDes).position());
  EXPECT_EQ(P().CubeManager.Get(), world().Find("Scripts"));
  EXPECT_FLOAT_EQ(P().DevScale, 1.0f);
  // The stub board never raises ReadyRunFlag, so the step machine stays at the wait for the deal.
  EXPECT_EQ(P().RunStep, play::kDealWait);
  // The whole list is compared, which also rules out a second start message or a bonus message
  // during set-up.
  EXPECT_EQ(Received(), std::vector<std::string>{"Start1"});
}

// Style 2 swaps the sprite and hides both windmill parts; styles 0 and 1 keep them. Each load
// builds the scene afresh, so the objects are looked up again in every round.
TEST_F(SetupTest, SummerTileSetChangesTheBackground) {
  for (int style : {0, 1, 2}) {
    M::SelStyle = style;
    LoadPlay();
    const auto* sprite = Obj(play::kBackground).GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->sprite->name == "playback3", style == 2) << style;
    EXPECT_EQ(Active(play::kWindmill), style != 2);
    EXPECT_EQ(Active(play::kWindmillFan), style != 2);
  }
}

TEST_F(SetupTest, ReadsTheRecordOfTheStagesDifficulty) {
  // The key ends in the level number, and the values must be stored before the load because set-up
  // reads them.
  prefs().SetInt("RecordCount1", 4);
  prefs().SetInt("RecordScore1", 6000);
  M::SelLevel = 1;
  LoadPlay();
  EXPECT_EQ(P().RecordCount, 4);
  EXPECT_EQ(P().RecordScore, 6000);
}

class NarrowScreenSetupTest : public PlayTest {
 protected:
  // 720 / 1440 gives a ratio of 0.5, against 0.5625 for the fixture's default size, which keeps
  // the field of view at 60.
  NarrowScreenSetupTest() : PlayTest(720, 1440) {}
};

TEST_F(NarrowScreenSetupTest, NarrowScreenNarrowsTheMainCamera) {
  LoadPlay();
  EXPECT_FLOAT_EQ(P().RateWH, 0.5f);
  EXPECT_EQ(Obj(play::kMainCamera).GetComponent<Camera>()->fieldOfView, 54);
}

TEST_F(SetupTest, UsualScreenKeepsTheCameraAndScalesTheLabelFonts) {
  LoadPlay();
  EXPECT_EQ(Obj(play::kMainCamera).GetComponent<Camera>()->fieldOfView, 60);
  EXPECT_EQ(P().ExtraObjsFont.fontSize, 40);
  EXPECT_EQ(P().ExtraTimerFont.fontSize, 28);
  EXPECT_EQ(P().ExtraObjsFont.normal.textColor, (Color{1, 0.93f, 0.35f, 1}));
  EXPECT_EQ(P().ExtraTimerFont.normal.textColor, (Color{0.37f, 0.28f, 0.08f, 1}));
}

class WideScreenSetupTest : public PlayTest {
 protected:
  // The label scale is the width over 720: 1000 / 720 = 1.3889.
  WideScreenSetupTest() : PlayTest(1000, 1600) {}
};

// The products are 55.56 and 38.89; rounding would give 56 and 39, so these sizes tell truncation
// from rounding.
TEST_F(WideScreenSetupTest, LabelFontSizesAreTruncated) {
  LoadPlay();
  EXPECT_EQ(P().ExtraObjsFont.fontSize, 55);   // 1.3889 x 40
  EXPECT_EQ(P().ExtraTimerFont.fontSize, 38);  // 1.3889 x 28
}

}  // namespace
}  // namespace pp::test
