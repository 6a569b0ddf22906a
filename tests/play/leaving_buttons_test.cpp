// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Home, Again and Next: what they store or clear and which scene they load.
#include "play_fixture.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;
using S = StartScriptState;

// Brings a stage to a chosen point, presses a leaving button and checks the stored prefs, the
// shared run state, the log and the scene that follows. The tests set FinalFlag by hand instead of
// playing, 1 for a cleared board and 2 for a lost run, and then let the step machine run on to the
// matching dialog. Handlers change prefs and state at once, while the scene changes in a later
// frame, which is why a test runs frames before it looks at the scene.
class LeavingTest : public PlayTest {
 public:
  // A running stage `step` of an easy run.
  void StageOf(int step) {
    M::SelLevel = 0;
    M::SelStep = step;
    // Steps count from 0, so step 2 is stage E-3. A stage after the first is entered the way
    // OnButtonNext enters it, with this flag set.
    P::DirectNextPlay = step > 0;
    StartStage();
  }
  void WinStage() {
    P::FinalFlag = 1;
    RunUntilStep(play::kMidDialogDone);
  }
};

TEST_F(LeavingTest, HomeDuringAStageStoresTheRunAndLoadsTheMenu) {
  StageOf(2);
  M::CurrentTotalScore = 1400;
  P().OnButtonHome();
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 2);
  // 0 marks a stage left in the middle, so RdStep keeps the current step; a won stage stores 1 and
  // the step after it.
  EXPECT_EQ(prefs().GetInt(keys::SelNewStep), 0);
  EXPECT_EQ(prefs().GetInt(keys::RdLevel), 0);
  EXPECT_EQ(prefs().GetInt(keys::RdStep), 2);
  EXPECT_EQ(prefs().GetInt(keys::RdTotal), 1400);
  EXPECT_TRUE(te().Logged("OnButtonHome 1"));
  EXPECT_TRUE(te().Logged("GUI Run to Again"));
  Frames(1);
  EXPECT_EQ(world().activeScene(), "Menu");
}

TEST_F(LeavingTest, HomeFromTheStageWonDialogStoresTheNextStageForAFreshDeal) {
  StageOf(1);
  WinStage();
  P().OnButtonHome();
  EXPECT_EQ(prefs().GetInt(keys::SelNewStep), 1);
  EXPECT_EQ(prefs().GetInt(keys::RdStep), 2);
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 2);
}

TEST_F(LeavingTest, HomeInTheFrameTheBoardIsClearedStoresTheStageAsWon) {
  StageOf(1);
  P::FinalFlag = 1;  // the last pair went; the step machine has not seen it yet
  // No frame runs between the flag and the press, so Home has to go by FinalFlag and not by the
  // step reached.
  P().OnButtonHome();
  EXPECT_EQ(prefs().GetInt(keys::SelNewStep), 1);
  EXPECT_EQ(prefs().GetInt(keys::RdStep), 2);
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 2);
}

TEST_F(LeavingTest, HomeAfterTheRunEndedClearsItAndStoresNothing) {
  StageOf(3);
  // Values other than 0, so that the checks below can tell that they were cleared.
  M::CurrentTotalScore = M::CurrentScore = 900;
  M::CurrentRunTime = 30;
  P::FinalFlag = 2;
  RunUntilStep(play::kGameOverDone);
  P().OnButtonHome();
  EXPECT_TRUE(te().Logged("OnButtonHome 2"));
  EXPECT_EQ(P().SelStep, 0);
  EXPECT_EQ(M::SelStep, 0);
  EXPECT_EQ(M::CurrentScore, 0);
  EXPECT_EQ(M::CurrentTotalScore, 0);
  EXPECT_EQ(M::CurrentRunTime, 0);
  // A cleared run leaves 1 here, where a run that can be continued leaves 2.
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 1);
  EXPECT_FALSE(prefs().HasKey(keys::RdStep));
  Frames(1);
  EXPECT_EQ(world().activeScene(), "Menu");
}

TEST_F(LeavingTest, HomeDuringTheDealOfARestartedRunStillClearsIt) {
  StageOf(0);
  P::FinalFlag = 2;
  RunUntilStep(play::kGameOverDone);
  P().OnButtonAgain();
  Frames(2);  // the new scene deals; the stage has not started
  EXPECT_EQ(P().RunStep, play::kDealWait);
  // The flag set at the end of the lost run outlasts the scene load, and until the stage starts
  // Home still takes the clearing path.
  EXPECT_EQ(P::ProgressCleanFlag, 2);
  P().OnButtonHome();
  EXPECT_TRUE(te().Logged("OnButtonHome 2"));
  EXPECT_FALSE(prefs().HasKey(keys::RdStep));
}

TEST_F(LeavingTest, AgainClearsTheRunAndStartsItAfresh) {
  StageOf(3);
  M::CurrentTotalScore = M::CurrentScore = 500;
  P::FinalFlag = 2;
  RunUntilStep(play::kGameOverDone);
  P().OnButtonAgain();
  EXPECT_EQ(M::SelStep, 0);
  EXPECT_EQ(M::CurrentTotalScore, 0);
  EXPECT_EQ(M::CurrentRunTime, 0);
  EXPECT_TRUE(S::InterstitialShowFlag);
  EXPECT_TRUE(te().Logged("GUI Run to Again"));
  Frames(2);
  EXPECT_EQ(world().activeScene(), "MainGame");
  // Going back from step 3 to 0 shows a new run and not a replay of the lost stage.
  EXPECT_EQ(P().SelStep, 0);
  EXPECT_EQ(P().SelLevelName, "E-1");
  EXPECT_EQ(M::HintCount, 3);
  EXPECT_EQ(Received().back(), "Start1");
}

TEST_F(LeavingTest, NextLoadsTheFollowingStageWithTheRunAndThePrize) {
  StageOf(1);
  M::CurrentTotalScore = 2100;
  M::HintCount = 1;
  WinStage();
  // Set after the win and before Next, as the bonus round would leave it.
  P::SeledBonusValue = 1;  // the card turned in the bonus round
  M::CurrentRunTime = 77;
  P().OnButtonNext();
  EXPECT_EQ(P().SelStep, 2);
  EXPECT_EQ(M::SelStep, 2);
  EXPECT_TRUE(P::DirectNextPlay);
  // The old 77 s must not run on into the next stage; the prize is applied later, when play
  // starts.
  EXPECT_EQ(M::CurrentRunTime, 0);
  EXPECT_TRUE(S::InterstitialShowFlag);
  EXPECT_TRUE(te().Logged("OnButtonNext 2"));
  EXPECT_TRUE(te().Logged("GUI Run to Next"));
  Frames(2);
  EXPECT_EQ(P().SelLevelName, "E-3");
  EXPECT_EQ(P().MaxDefTime, 170);
  EXPECT_EQ(M::CurrentTotalScore, 2100);
  // The one hint left is topped up to 3 for the new stage.
  EXPECT_EQ(M::HintCount, 3);
  P::ReadyRunFlag = true;
  RunUntilStep(play::kPlaying);
  // Prize 1 gives 5 x (1 + 1) = 10 s of extra time, as a clock that starts below 0.
  EXPECT_EQ(M::CurrentRunTime, -10);
}

TEST_F(LeavingTest, DialogButtonsReachTheirHandlers) {
  struct Case {
    const char* button;
    bool won;  // reached from the stage-won dialog, else from game over
    const char* scene;
    const char* logged;
  };
  const Case cases[] = {
      {play::kMidPassPbNext, true, scene_names::kMainGame, "GUI Run to Next"},
      {play::kMidPassPbHome, true, scene_names::kMenu, "OnButtonHome 1"},
      {play::kGameOverPbAgain, false, scene_names::kMainGame, "GUI Run to Again"},
      {play::kGameOverPbHome, false, scene_names::kMenu, "OnButtonHome 2"},
  };
  for (const Case& c : cases) {
    StageOf(0);
    if (c.won) {
      WinStage();
    } else {
      P::FinalFlag = 2;
      RunUntilStep(play::kGameOverDone);
    }
    // The log is emptied just before the click, so a line from an earlier case or from the setup
    // cannot satisfy the check. For Next and Again the scene is MainGame before and after, and the
    // log line is what tells the handlers apart.
    te().ClearLog();
    engine().InjectClick(Obj(c.button));
    Frames(1);
    EXPECT_EQ(world().activeScene(), c.scene) << c.button;
    EXPECT_TRUE(te().Logged(c.logged)) << c.button;
  }
}

TEST_F(LeavingTest, RunWonDialogButtonsReachTheirHandlers) {
  for (const char* button : {play::kFinalPassPbAgain, play::kFinalPassPbHome}) {
    // Step 4 is the last stage, so a cleared board leads to the run-won dialog instead of the
    // bonus round.
    StageOf(4);
    P::FinalFlag = 1;
    RunUntilStep(play::kRunWonDone);
    te().ClearLog();
    engine().InjectClick(Obj(button));
    Frames(1);
    // Home logs 2 here, the same as after a lost run: a finished run is cleared, not stored.
    EXPECT_TRUE(te().Logged(std::string(button).ends_with("PbAgain") ? "GUI Run to Again"
                                                                     : "OnButtonHome 2"))
        << button;
  }
}

}  // namespace
}  // namespace pp::test
