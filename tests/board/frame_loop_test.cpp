// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board's frame step: sound requests, the deal's face-up wave, the angle
// test, pause and resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/board_world.hpp"
#include "state/sound_codes.hpp"

namespace {

using board_test::BoardWorld;

int CountSound(const BoardWorld& w, const std::string& clip) {
  const auto s = w.Sounds();
  return static_cast<int>(std::count(s.begin(), s.end(), clip));
}

bool AllFaceUp(const BoardWorld& w) {
  for (int y = 1; y < MakeCube::DefMaxY; ++y)
    for (int x = 1; x < MakeCube::DefMaxX; ++x)
      if (const pp::GameObject* t = w.Tile(x, y); t && std::abs(t->eulerAngles().x - 270) > 1e-3)
        return false;
  return true;
}

struct AudioCase {
  int index;
  bool soundOn;
  const char* clip;  // "" = nothing played
  int after;
};

namespace codes = sound_codes;
const AudioCase kAudio[] = {{codes::kGameOver, true, "GameOver", codes::kNothing},
                            {codes::kStageWon, true, "StageWon", codes::kNothing},
                            {codes::kPrize, true, "Good", codes::kNothing},
                            {codes::kStageWon, false, "", codes::kNothing},
                            {-1, true, "", -1},
                            {codes::kNothing, true, "", codes::kNothing}};

TEST(FrameLoop, PlaysTheRequestedSoundOnceAndClearsTheRequest) {
  for (const AudioCase& c : kAudio) {
    SCOPED_TRACE(c.index);
    BoardWorld w;
    MenuScriptState::SelSoundFlag = c.soundOn;
    PlayScriptState::PlayAudioIndex = c.index;
    const size_t before = w.Sounds().size();
    w.Frames(1);
    EXPECT_EQ(PlayScriptState::PlayAudioIndex, c.after);
    if (*c.clip) {
      ASSERT_EQ(w.Sounds().size(), before + 1);
      EXPECT_EQ(w.Sounds().back(), c.clip);
      EXPECT_FLOAT_EQ(w.engine().sounds().back().volume, 0.7f);
    } else {
      EXPECT_EQ(w.Sounds().size(), before);
    }
  }
}

TEST(FrameLoop, TimeSinceTheLastMatchRunsWithTheFrames) {
  BoardWorld w;
  const float before = w.board().PairIntervalTime;
  w.Frames(4);
  EXPECT_FLOAT_EQ(w.board().PairIntervalTime, before + 4.0f / 64);
}

// Frame times of 1/64 s keep every countdown exact: the slide ends in frame
// 96, column 1 begins turning in frame 102 (0.1 s later) and is face up in
// frame 133; column 8 is face up in frame 178, and the wave counts as done
// 0.5 s after the last turning frame.
TEST(FrameLoop, DealTurnsFaceUpColumnByColumnAndSignalsTheFirstTile) {
  BoardWorld w;
  w.Deal();
  MakeCube& b = w.board();
  const pp::GameObject* col1 = w.Tile(1, 4);
  const pp::GameObject* col8 = w.Tile(8, 4);
  w.Frames(101);
  EXPECT_EQ(CountSound(w, "Start"), 0);
  w.Frames(1);
  EXPECT_EQ(CountSound(w, "Start"), 1);
  EXPECT_TRUE(b.SoundBusy);
  w.Frames(8);
  const float x = col1->eulerAngles().x;
  EXPECT_TRUE(x > 270 || x < 91) << x;  // mid-turn
  EXPECT_NEAR(col8->eulerAngles().x, 90, 1e-3);
  w.Frames(22);  // frame 132
  EXPECT_FALSE(PlayScriptState::ReadyRunFlag);
  w.Frames(1);
  EXPECT_TRUE(PlayScriptState::ReadyRunFlag);
  EXPECT_NEAR(col1->eulerAngles().x, 270, 1e-3);
  EXPECT_NEAR(col1->eulerAngles().y, 180, 1e-3);
  w.Frames(44);  // frame 177
  EXPECT_FALSE(AllFaceUp(w));
  w.Frames(1);
  EXPECT_TRUE(AllFaceUp(w));
  w.Frames(29);  // frame 207
  EXPECT_EQ(b.AllObjRotateCount, 0);
  w.Frames(1);
  EXPECT_EQ(b.AllObjRotateCount, 1);
  EXPECT_EQ(CountSound(w, "Start"), 1);
}

TEST(FrameLoop, LastOfTwelveColumnsStartsAfterOnePointTwoSeconds) {
  BoardWorld w(700, 1000);  // 12 x 11
  w.Deal(1);
  MakeCube& b = w.board();
  const int j = MakeCube::childCubeObjIdx[12][5];
  w.Frames(96);
  EXPECT_NEAR(b.childCubeObjDelayTime[j], 1.2f - 1.0f / 64, 1e-6);
  w.Frames(75);  // frame 171
  EXPECT_LE(b.childCubeObjRotateTime[j], 0);
  w.Frames(1);  // frame 172: the wait is over
  EXPECT_GT(b.childCubeObjRotateTime[j], 0);
  w.Frames(30);
  EXPECT_GT(b.childCubeObjRotateTime[j], 0);
  w.Frames(1);  // frame 203, 0.5 s later
  EXPECT_NEAR(MakeCube::childCubeObj[j]->eulerAngles().x, 270, 1e-3);
}

TEST(FrameLoop, TileAlreadyFaceUpStopsAtOnceWithoutSignalling) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  MakeCube& b = w.board();
  const int j = MakeCube::childCubeObjIdx[4][4];
  PlayScriptState::ReadyRunFlag = false;
  const float waveTime = b.AllObjRotateTime;
  b.childCubeObjDelayTime[j] = 0.01f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(b.childCubeObjRotateTime[j], -1);
  EXPECT_NEAR(MakeCube::childCubeObj[j]->eulerAngles().x, 270, 1e-3);
  EXPECT_FALSE(PlayScriptState::ReadyRunFlag);
  EXPECT_LE(b.AllObjRotateTime, waveTime);
  EXPECT_EQ(CountSound(w, "Start"), 1);  // the sound went with the deal
}

TEST(FrameLoop, PauseTurnsEveryTileFaceDownAndResumeTurnsThemBack) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  MakeCube& b = w.board();
  b.SetHint(0);
  w.Frames(23);
  // A selection next to the hint (a touch would end the hint itself).
  MakeCube::SeledCount = 1;
  b.ShowMaskCube0(w.Tile(2, 2)->position());
  w.te().ClearLog();

  PlayScriptState::PauseFlag = true;
  w.Frames(1);
  EXPECT_TRUE(b.PauseFlag);
  EXPECT_EQ(MakeCube::SeledCount, 0);
  EXPECT_FALSE(b.childCubeMask0->activeSelf());
  EXPECT_LT(MakeCube::ShowHintTime, 0);
  EXPECT_EQ(w.CountLive("MjboxHint"), 0);  // gone in the pause frame itself
  const int j = MakeCube::childCubeObjIdx[2][2];
  EXPECT_TRUE(w.te().Logged("UpdateRotateToBackGround " + std::to_string(j)));
  w.Frames(30);
  EXPECT_FALSE(std::abs(w.Tile(2, 2)->eulerAngles().x - 90) < 1e-3);
  w.Frames(1);  // 0.5 s of turning
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) EXPECT_NEAR(w.Tile(x, y)->eulerAngles().x, 90, 1e-3);
  w.Touch(3, 3);
  EXPECT_EQ(MakeCube::SeledCount, 1);  // the board itself does not refuse touches

  PlayScriptState::PauseFlag = false;
  w.Frames(1);
  EXPECT_FALSE(b.PauseFlag);
  EXPECT_NEAR(b.childCubeObjDelayTime[MakeCube::childCubeObjIdx[5][1]], 0.5f - 1.0f / 64, 1e-6);
  w.Frames(100);
  EXPECT_TRUE(AllFaceUp(w));
  EXPECT_EQ(CountSound(w, "Start"), 1);
}

bool AllFaceDown(const BoardWorld& w) {
  for (int y = 1; y < MakeCube::DefMaxY; ++y)
    for (int x = 1; x < MakeCube::DefMaxX; ++x)
      if (const pp::GameObject* t = w.Tile(x, y); t && std::abs(t->eulerAngles().x - 90) > 1e-3)
        return false;
  return true;
}

// A re-deal falls due while paused (the board left without a pair, or a reshuffle asked
// for just before): it would turn the tiles face up under the pause, so it waits for the
// resume.
TEST(FrameLoop, AReDealDueWhilePausedWaitsForTheResume) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  PlayScriptState::PauseFlag = true;
  w.Frames(40);  // every tile face down
  ASSERT_TRUE(AllFaceDown(w));
  MakeCube::RepTime = 1.0f;
  const Grid50 before = MakeCube::childCubeObjIdx;
  w.Frames(200);
  EXPECT_TRUE(AllFaceDown(w));
  EXPECT_EQ(MakeCube::childCubeObjIdx, before);
  EXPECT_FLOAT_EQ(MakeCube::RepTime, 1.0f);

  PlayScriptState::PauseFlag = false;
  w.Frames(63);
  EXPECT_EQ(MakeCube::childCubeObjIdx, before);
  w.Frames(1);  // 1 s after the resume
  EXPECT_NE(MakeCube::childCubeObjIdx, before);
  w.Frames(200);
  EXPECT_TRUE(AllFaceUp(w));
}

// The touch guard of a re-deal stands still while paused, as the re-deal's own countdown
// does: a reshuffle paused within its slide for longer than the guard still refuses
// touches after the resume, while the tiles turn face up again.
TEST(FrameLoop, TheTouchGuardStandsStillWhilePaused) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  w.board().SetReshuffle(0);
  w.Frames(40);  // the re-deal is done and its tiles slide
  ASSERT_LE(MakeCube::RepTime, 0);
  const float guard = MakeCube::BusyTime;
  ASSERT_GT(guard, 0.5f);
  PlayScriptState::PauseFlag = true;
  w.Frames(1);
  const float paused = MakeCube::BusyTime;
  w.Frames(128);  // two seconds in the pause
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, paused);

  PlayScriptState::PauseFlag = false;
  w.Frames(2);
  int x = 0, y = 0;
  for (int cx = 1; cx < MakeCube::DefMaxX && x == 0; ++cx)
    for (int cy = 1; cy < MakeCube::DefMaxY && x == 0; ++cy)
      if (w.Tile(cx, cy)) x = cx, y = cy;
  ASSERT_GT(x, 0);
  w.Touch(x, y);
  EXPECT_EQ(MakeCube::SeledCount, 0) << "a touch taken while the tiles turn face up";
  w.Frames(static_cast<int>(paused * 64) + 8);
  EXPECT_LE(MakeCube::BusyTime, 0);
  w.Touch(x, y);
  EXPECT_EQ(MakeCube::SeledCount, 1);
}

// A new board (the next scene's) starts without the re-deal, touch guard, hint time or
// selection that the previous board left running.
TEST(FrameLoop, ANewBoardStartsWithNothingPendingFromThePreviousOne) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  w.board().SetReshuffle(0);
  MakeCube::ShowHintTime = 1.5f;
  MakeCube::SeledCount = 1;
  w.world().LoadSceneNow("BoardTest");  // Home, then a new run
  w.Frames(1);
  EXPECT_EQ(MakeCube::RepTime, 0);
  EXPECT_EQ(MakeCube::BusyTime, 0);
  EXPECT_EQ(MakeCube::ShowHintTime, 0);
  EXPECT_EQ(MakeCube::SeledCount, 0);
  PlayScriptState::ReadyRunFlag = false;
  w.Deal();
  w.Frames(20);  // in the middle of the deal's slide the tiles are face down
  EXPECT_TRUE(AllFaceDown(w));
  w.WaitReady();
  w.Frames(100);
  EXPECT_TRUE(AllFaceUp(w));
}

TEST(FrameLoop, QuickPauseAndResumeStillEndsFaceUp) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  w.Frames(128);
  PlayScriptState::PauseFlag = true;
  w.Frames(1);
  PlayScriptState::PauseFlag = false;
  w.Frames(1);
  w.Frames(200);
  EXPECT_TRUE(AllFaceUp(w));
}

TEST(FrameLoop, MasksShowAndHideWhereAsked) {
  BoardWorld w;
  w.Deal();
  MakeCube& b = w.board();
  b.ShowMaskCube0({1, 2, 3});
  EXPECT_TRUE(b.childCubeMask0->activeSelf());
  EXPECT_EQ(b.childCubeMask0->position(), pp::Vec3(1, 2, 3));
  b.HideMaskCube0(0);
  EXPECT_FALSE(b.childCubeMask0->activeSelf());
  EXPECT_EQ(b.childCubeMask0->position(), pp::Vec3(1, 2, 3));
  b.childCubeMask1->SetActive(true);
  b.HideMaskCube1(0);
  EXPECT_FALSE(b.childCubeMask1->activeSelf());
}

}  // namespace

namespace {

TEST(FrameLoop, LinkMarkersGivenByTheSceneGoWhenTheirTimeRunsOut) {
  BoardWorld w;
  MakeCube& b = w.board();
  b.DrawLineTime = 0.25f;
  b.childLinePoint0 = &w.world().CreateObject("Point0");
  b.childLineLine2 = &w.world().CreateObject("Line2");
  w.Frames(15);
  EXPECT_EQ(w.CountLive("Point0"), 1);
  w.Frames(1);  // 16 / 64 s
  EXPECT_EQ(w.CountLive("Point0"), 0);
  EXPECT_EQ(w.CountLive("Line2"), 0);
  w.Frames(1);
  EXPECT_FALSE(b.childLinePoint0);
}

}  // namespace
