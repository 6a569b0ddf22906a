// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Leaving the game at awkward moments, in the whole game with a stored run: a quit in the
// frame of a scene change, Home before the stage is dealt, Home or quit while the last
// stage's time is converted and in the frame its board empties. The store must end up as
// the last scene that really ran leaves it, and a won run must write its record.
#include "game_launch.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;

// Two tiles of kind 1 side by side in row 1: one match clears the board.
StoredRun TinyRun(int level, int step) {
  StoredRun run;
  run.level = level;
  run.style = 1;
  run.step = step;
  run.total = 8000;
  run.hints = 1;
  run.reshuffles = 1;
  run.rows[1] = "0110000000000000";
  return run;
}

constexpr const char* kContinue = "click MenuGroup/Canvas/PbContinue";
constexpr const char* kHome = "click MenuGroup/Canvas/pb_home";

// Continue the stored run and wait until its clock runs.
constexpr const char* kContinueAndPlay =
    "click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 1008 10";
// The one match of TinyRun.
constexpr const char* kClearTiny = "tap-cell 1 1\nframes 8\ntap-cell 2 1\nframes 1";

class LeavingMomentsTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

// ---- a quit in the frame of a scene change ------------------------------------------------

struct SceneChange {
  const char* name;
  const char* setUp;   // from the menu, with TinyRun(2, 3) stored
  const char* button;  // the press that loads the next scene
  bool inMenu;         // the back key quits there
};

const SceneChange kSceneChanges[] = {
    {"Continue", "", kContinue, true},
    {"Easy", "click MenuGroup/Canvas/PbPlayAnimal\nframes 2", "click MenuGroup/Canvas/PbEasy",
     true},
    {"Medium", "click MenuGroup/Canvas/PbPlayAnimal\nframes 2", "click MenuGroup/Canvas/PbMedium",
     true},
    {"Hard", "click MenuGroup/Canvas/PbPlayMahjong\nframes 2", "click MenuGroup/Canvas/PbHard",
     true},
    {"Again after time up",
     "click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 1008 10\n"
     "frames 400 1\nuntil PlayScript.RunStep == 20002 10",
     "click FinalGroup/GameOver/Canvas/PbAgain", false},
    {"Next",
     "click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 1008 10\n"
     "tap-cell 1 1\nframes 8\ntap-cell 2 1\nuntil PlayScript.RunStep == 11009 30",
     "click FinalGroup/MidPass/Canvas/PbNext", false},
};

enum class QuitKind { kWindowSameFrame, kBackKeySameFrame, kQuitNextFrame };

TEST_F(LeavingMomentsTest, AQuitInTheFrameOfASceneChangeLeavesTheStoreAsItWas) {
  for (const SceneChange& change : kSceneChanges) {
    for (QuitKind kind :
         {QuitKind::kWindowSameFrame, QuitKind::kBackKeySameFrame, QuitKind::kQuitNextFrame}) {
      if (kind == QuitKind::kBackKeySameFrame && !change.inMenu) continue;
      SCOPED_TRACE(std::string(change.name) + ", quit " + std::to_string(static_cast<int>(kind)));
      TempDir dir;
      std::string before;
      {
        GameLaunch game(dir.path());
        Store(game.prefs(), TinyRun(2, 3));
        game.ToMenu();
        game.Do(change.setUp);
        before = StoredProgress(game.prefs());
        if (kind == QuitKind::kWindowSameFrame) game.te().backend().CloseWindow();
        if (kind == QuitKind::kBackKeySameFrame) game.Do("back");
        game.Do(change.button);
        game.Do("frames 1");
        if (kind == QuitKind::kQuitNextFrame) game.Do("quit");
        ASSERT_TRUE(game.engine().quitDone());
        EXPECT_FALSE(game.te().Logged("WriteProgress   count 0"));
      }
      GameLaunch again(dir.path());
      EXPECT_EQ(StoredProgress(again.prefs()), before);
    }
  }
}

TEST_F(LeavingMomentsTest, AQuitAfterHomeKeepsWhatHomeStored) {
  {
    GameLaunch game(dir_.path());
    Store(game.prefs(), TinyRun(2, 3));
    game.ToMenu();
    game.Do(kContinueAndPlay);
    game.Do(kHome);
    game.Do("frames 1\nquit");
  }
  GameLaunch again(dir_.path());
  EXPECT_EQ(again.prefs().GetInt(keys::RdProgressCleanFlag), 2);
  EXPECT_EQ(again.prefs().GetInt(keys::RdStep), 3);
  EXPECT_EQ(again.prefs().GetInt(keys::RdTotal), 8000);
  EXPECT_EQ(again.prefs().GetString("RdTabDefBuf1"), "0110000000000000");
}

// ---- Home before the stage is dealt ---------------------------------------------------------

TEST_F(LeavingMomentsTest, HomeBeforeTheDealStoresNothingNew) {
  struct Case {
    const char* name;
    StoredRun stored;
    const char* toPlay;  // from the menu to the frame that loads the play scene
  };
  StoredRun wonStage = TinyRun(0, 2);
  wonStage.newStep = 1;
  const Case cases[] = {
      {"new run", TinyRun(2, 3),
       "click MenuGroup/Canvas/PbPlaySummer\nframes 2\n"
       "click MenuGroup/Canvas/PbEasy\nframes 1"},
      {"continued board", TinyRun(2, 3), "click MenuGroup/Canvas/PbContinue\nframes 1"},
      {"continued won stage", wonStage, "click MenuGroup/Canvas/PbContinue\nframes 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    GameLaunch game(dir.path());
    Store(game.prefs(), c.stored);
    game.ToMenu();
    game.Do(c.toPlay);
    ASSERT_EQ(game.world().activeScene(), scene_names::kMainGame);
    const std::string before = StoredProgress(game.prefs());
    // Buttons act after the start hooks and before the frame steps: the first frame of the
    // scene has set it up but not dealt it.
    game.Do(std::string(kHome) + "\nframes 1");
    EXPECT_TRUE(
        game.te().Logged("OnButtonHome: the stage is not dealt yet; the stored run is kept"));
    EXPECT_EQ(StoredProgress(game.prefs()), before);
    game.Do("frames 1");
    EXPECT_EQ(game.world().activeScene(), scene_names::kMenu);
  }
}

// ---- the last stage: its record --------------------------------------------------------------

// The record of TinyRun(2, 4) won with the whole time converted, from a run left alone.
int RecordOfAWholeRun() {
  TempDir dir;
  GameLaunch game(dir.path());
  Store(game.prefs(), TinyRun(2, 4));
  game.ToMenu();
  game.Do(kContinueAndPlay);
  game.Do(kClearTiny);
  game.Do("until PlayScript.RunStep == 12005 60");
  EXPECT_EQ(game.prefs().GetInt("RecordCount2"), 1);
  EXPECT_EQ(game.prefs().GetInt(keys::RdProgressCleanFlag), 1);
  return game.prefs().GetInt("RecordScore2");
}

TEST_F(LeavingMomentsTest, LeavingAWonLastStageEarlyWritesTheWholeRecordAndEndsTheRun) {
  const int record = RecordOfAWholeRun();
  ASSERT_GT(record, 8000);
  struct Case {
    const char* name;
    const char* moment;  // after the clock has started
    const char* leave;
  };
  const Case cases[] = {
      {"Home in the clearing frame", kClearTiny, kHome},
      {"quit in the clearing frame", kClearTiny, "quit"},
      {"Home as the stage is won",
       "tap-cell 1 1\nframes 8\ntap-cell 2 1\n"
       "until PlayScript.RunStep == 10001 5",
       kHome},
      {"Home in the conversion",
       "tap-cell 1 1\nframes 8\ntap-cell 2 1\n"
       "until PlayScript.RunStep == 12002 5\nframes 13",
       kHome},
      {"quit in the conversion",
       "tap-cell 1 1\nframes 8\ntap-cell 2 1\n"
       "until PlayScript.RunStep == 12002 5\nframes 13",
       "quit"},
      {"Home before the record",
       "tap-cell 1 1\nframes 8\ntap-cell 2 1\n"
       "until PlayScript.RunStep == 12003 10",
       kHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      GameLaunch game(dir.path());
      Store(game.prefs(), TinyRun(2, 4));
      game.ToMenu();
      game.Do(kContinueAndPlay);
      game.Do(c.moment);
      game.Do(c.leave);
      if (!game.engine().quitDone()) game.Do("frames 2\nquit");
    }
    GameLaunch again(dir.path());
    EXPECT_EQ(again.prefs().GetInt("RecordCount2"), 1);
    EXPECT_EQ(again.prefs().GetInt("RecordScore2"), record);
    EXPECT_EQ(again.prefs().GetInt(keys::RdProgressCleanFlag), 1);
    again.ToMenu();
    EXPECT_FALSE(again.world().Find("MenuGroup/Canvas/PbContinue")->activeSelf());
  }
}

// Home is handled before the frame's step, so Home in the very frame the record falls due
// meets the step that writes it: the record is still written once.
TEST_F(LeavingMomentsTest, HomeInAnyFrameOfTheWaitBeforeTheRecordWritesItOnce) {
  const int record = RecordOfAWholeRun();
  constexpr int kWaitFrames = 30;  // the half second before the record, at 60 frames a second
  for (int frame = 0; frame <= kWaitFrames + 1; ++frame) {
    SCOPED_TRACE("Home " + std::to_string(frame) + " frames into the wait");
    TempDir dir;
    GameLaunch game(dir.path());
    Store(game.prefs(), TinyRun(2, 4));
    game.ToMenu();
    game.Do(kContinueAndPlay);
    game.Do(std::string(kClearTiny) + "\nuntil PlayScript.RunStep == 12003 10");
    if (frame > 0) game.Do("frames " + std::to_string(frame));
    if (game.world().activeScene() != scene_names::kMainGame) break;
    game.Do(std::string(kHome) + "\nframes 2");
    EXPECT_EQ(game.prefs().GetInt("RecordCount2"), 1);
    EXPECT_EQ(game.prefs().GetInt("RecordScore2"), record);
  }
}

TEST_F(LeavingMomentsTest, HomeInTheClearingFrameOfAnEarlierStageStoresTheNextStage) {
  GameLaunch game(dir_.path());
  Store(game.prefs(), TinyRun(2, 3));
  game.ToMenu();
  game.Do(kContinueAndPlay);
  game.Do(kClearTiny);
  game.Do(std::string(kHome) + "\nframes 2");
  EXPECT_EQ(game.prefs().GetInt(keys::SelNewStep), 1);
  EXPECT_EQ(game.prefs().GetInt(keys::RdStep), 4);
  EXPECT_EQ(game.prefs().GetInt("RecordCount2"), 0);
  EXPECT_EQ(M::SelStep, 4);
}

}  // namespace
}  // namespace pp::test
