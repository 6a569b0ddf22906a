// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The step machine: the deal wait, the clock start with its prize, and the three endings
// with their waits, dialogs, sounds, messages and storage.
#include "play_fixture.hpp"
#include "state/sound_codes.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;
using S = StartScriptState;

// Drives the play scene frame by frame through its step codes and checks what each ending leaves
// on the screen, in the statics of the scripts and in the stored preferences. A test sets a flag
// such as ReadyRunFlag or FinalFlag in place of the board, then lets frames pass until a step code
// comes up. A frame lasts 1/16 s, so 8 frames are half a second and 16 a full one. Reaching a code
// means that the step has been chosen, and its own work shows a frame or more later. FinalFlag 1
// leads to the won endings and 2 to time up.
class StepsTest : public PlayTest {
 protected:
  // Seconds until the step machine reaches each of `codes` in turn.
  std::vector<float> Timeline(std::initializer_list<int> codes) {
    // The waits add up: each entry counts from the moment the code before it was reached, so the
    // sum is the time since the call. Codes must be given in the order the machine passes them.
    std::vector<float> out;
    for (int code : codes) out.push_back(RunUntilStep(code));
    return out;
  }
  int Particles(const char* name) {
    int n = 0;
    // An object whose destruction has been requested can still be in the world for the rest of the
    // frame, so it is left out of the count.
    world().ForEach([&](GameObject& o) { n += o.name() == name && !o.destroyRequested(); });
    return n;
  }
};

TEST_F(StepsTest, ClockStartsHalfASecondAfterTheBoardIsReady) {
  LoadPlay();
  EXPECT_EQ(Received(), std::vector<std::string>{"Start1"});
  // Ten frames are 0.625 s, far below the 4.5 s after which the deal wait ends by itself, so the
  // step can only still be waiting for ReadyRunFlag.
  Frames(10);
  EXPECT_EQ(P().RunStep, play::kDealWait);
  P::ReadyRunFlag = true;
  Frames(1);  // the wait ends in this frame
  EXPECT_EQ(P().RunStep, play::kClockStart);
  // Seven frames are 0.4375 s and the eighth makes 0.5 s, which pins the start to a single frame.
  Frames(7);
  EXPECT_FALSE(P().StartRunFlag);
  Frames(1);  // 0.5 s later
  EXPECT_TRUE(P().StartRunFlag);
  EXPECT_EQ(P().RunStep, play::kPlaying);
  EXPECT_EQ(P::ProgressCleanFlag, 1);
  EXPECT_TRUE(te().Logged("Start"));
}

TEST_F(StepsTest, ClockStartsFiveSecondsAfterTheDealRequestWithoutTheBoard) {
  LoadPlay();  // frame 1 asks for the deal
  // 79 frames after the request are 4.9375 s, and the next one completes the 5 s. ReadyRunFlag
  // stays unset here, so the time limit of the deal wait has to start the clock.
  Frames(79);
  EXPECT_FALSE(P().StartRunFlag);
  Frames(1);  // 4.5 s + 0.5 s after the request
  EXPECT_TRUE(P().StartRunFlag);
}

TEST_F(StepsTest, TheClockRunsOnlyWhileTheStageRunsAndIsNotPaused) {
  LoadPlay();
  Frames(20);
  EXPECT_EQ(M::CurrentRunTime, 0);  // no time passes during the deal
  P::ReadyRunFlag = true;
  RunUntilStep(play::kPlaying);
  Frames(16);
  EXPECT_FLOAT_EQ(M::CurrentRunTime, 1.0f);
  // The flag is set directly and not through OnPause, so this checks the clock's own condition
  // without the guards of the button.
  P::PauseFlag = true;
  Frames(16);
  EXPECT_FLOAT_EQ(M::CurrentRunTime, 1.0f);
}

TEST_F(StepsTest, PrizeLabelRisesWhenTheDealEndsAndThePrizeIsGrantedAtTheClockStart) {
  M::SelLevel = 0;
  M::SelStep = 4;
  P::DirectNextPlay = true;
  // Prize 3 is worth 20 s. It is held in SeledBonusValue through the deal, shown as a label when
  // the deal ends and taken off the used time one step later, after which the value goes back to
  // -1 so that it can't be granted twice.
  P::SeledBonusValue = 3;
  LoadPlay();
  P::ReadyRunFlag = true;
  Frames(1);
  EXPECT_EQ(P().RunStep, play::kClockStart);
  EXPECT_TRUE(P().ExtraObjsExist[0]);
  EXPECT_EQ(P().ExtraObjsString[0], "+20");
  EXPECT_EQ(M::CurrentRunTime, 0);
  RunUntilStep(play::kPlaying);
  EXPECT_EQ(M::CurrentRunTime, -20);
  EXPECT_EQ(P::SeledBonusValue, -1);
  // The bar is redrawn in a frame after the grant. 180 / 160 is 1.125, above the cap of 1.05, so
  // the scale is 1.05 times the full width of 813.
  Frames(1);
  // 180 s remain of the 160 s allowance: the bar is drawn at its cap.
  EXPECT_FLOAT_EQ(Obj(play::kBar).localScale().x, 1.05f * 813);
}

TEST_F(StepsTest, StageWonRunsTheBonusRoundWithoutATouch) {
  M::SelStep = 1;
  StartStage();
  P::FinalFlag = 1;
  Frames(1);
  EXPECT_EQ(P().GameOverType, 200);
  EXPECT_EQ(P().RunStep, play::kStageWon);
  Frames(1);
  EXPECT_EQ(P().SelNewStep, 1);
  EXPECT_TRUE(S::InterstitialReloadFlag);
  EXPECT_TRUE(S::BannerViewReloadFlag);
  EXPECT_EQ(P::ProgressCleanFlag, 1);
  EXPECT_FALSE(prefs().HasKey(keys::RdProgressCleanFlag));
  EXPECT_TRUE(te().Logged("10000 1"));
  // The dialog that opens a second later is to be painted meanwhile.
  EXPECT_EQ(te().engine().TakeObjectsAhead(), std::vector<ObjectRef>{&Obj(play::kMidPass)});

  RunUntilStep(play::kOpenMidDialog);
  EXPECT_EQ(P().GameOverType, 201);
  EXPECT_FALSE(Active(play::kCowHurry) || Active(play::kCowStart) || Active(play::kCowPause));
  RunUntilStep(play::kDealBonus);
  EXPECT_EQ(P::PlayAudioIndex, sound_codes::kStageWon);
  EXPECT_TRUE(Active(play::kMidPass));
  EXPECT_FALSE(Active(play::kMidPassPbNext));
  for (const char* b : {play::kPbHint, play::kPbReshuffle, play::kPbPause, play::kPbStart})
    EXPECT_FALSE(Obj(b).GetComponent<UiButton>()->interactable) << b << " not dimmed";
  EXPECT_TRUE(Obj(play::kPbHome).GetComponent<UiButton>()->interactable);
  EXPECT_EQ(Particles("MyParticlesD2"), 1);
  EXPECT_EQ(Particles("MyParticlesD3"), 1);
  P::SeledBonusFlag = true;  // left over: the round clears it
  P::SeledBonusValue = 2;
  RunUntilStep(play::kBonusFlyIn);
  EXPECT_FALSE(P::SeledBonusFlag);
  EXPECT_EQ(P::SeledBonusValue, -1);
  EXPECT_EQ(Received().back(), "BonusStart1");
  RunUntilStep(play::kAwaitChoice);
  EXPECT_EQ(P().GameOverType, 210);
  EXPECT_EQ(Particles("MyParticlesD2") + Particles("MyParticlesD3"), 0);
  EXPECT_TRUE(Active(play::kMidPassPrompt));

  // Next shows 6 + 0.3 + 1.3 s after the choice window opened, the cards go 3 s later.
  const std::vector<float> t = Timeline({play::kPrizeSound, play::kShowNext, play::kHideCards});
  EXPECT_NEAR(t[0] + t[1] + t[2], 7.6f, kDt);
  EXPECT_TRUE(Active(play::kMidPassPbNext));
  EXPECT_EQ(P::PlayAudioIndex, sound_codes::kStageWon);  // no prize sound without a card
  EXPECT_NEAR(RunUntilStep(play::kMidBubbles), 3.0f, kDt);
  EXPECT_EQ(Received().back(), "HideBonusCard");
  EXPECT_FALSE(Active(play::kMidPassPrompt)) << "the prompt stays after its cards";
  EXPECT_TRUE(Active(play::kMidPass));
  EXPECT_EQ(P().GameOverType, 210);
  EXPECT_NEAR(RunUntilStep(play::kMidDialogDone), 1.5f, kDt);
  EXPECT_EQ(P().GameOverType, 290);
  EXPECT_EQ(Particles("MyFinalBubbles"), 1);
  Frames(200);
  EXPECT_EQ(P().RunStep, play::kMidDialogDone);
}

TEST_F(StepsTest, BonusCardTouchedCutsTheChoiceShortAndAsksForThePrizeSound) {
  StartStage();
  P::FinalFlag = 1;
  RunUntilStep(play::kAwaitChoice);
  Frames(16);  // a card is chosen 1 s into the window
  // Flag and value are set together, as a touched card would leave them. The next frame must leave
  // the window although about 5 of its 6 s remain.
  P::SeledBonusFlag = true;
  P::SeledBonusValue = 1;
  Frames(1);
  EXPECT_EQ(P().RunStep, play::kPrizeSound);
  EXPECT_NEAR(RunUntilStep(play::kShowNext), 1.0f, kDt);
  EXPECT_EQ(P::PlayAudioIndex, sound_codes::kPrize);
  EXPECT_NEAR(RunUntilStep(play::kHideCards), 1.3f, kDt);
  EXPECT_TRUE(Active(play::kMidPassPbNext));
  EXPECT_EQ(P::SeledBonusValue, 1);  // carried to the next stage
}

TEST_F(StepsTest, LastStageWonConvertsTheTimeLeftInFiveSecondChunks) {
  struct Case {
    float left;
    int chunks;
    int plusLabels;
  };
  // A chunk needs more than 5 s left, so exactly 5.0 gives none while 5.1 gives one. 47.5 s give
  // nine chunks and a rest of 2.5 s. Labels are rarer than chunks: nine chunks leave two of them.
  for (const Case& c : {Case{47.5f, 9, 2}, Case{5.0f, 0, 0}, Case{5.1f, 1, 1}}) {
    M::SelLevel = 0;
    M::SelStep = 4;
    P::DirectNextPlay = true;
    StartStage();
    M::CurrentTotalScore = 1000;
    M::CurrentScore = 200;
    // Counted back from the allowance of the stage, so that the time left is the same whatever
    // MaxDefTime is.
    M::CurrentRunTime = P().MaxDefTime - c.left;
    P::FinalFlag = 1;
    Frames(2);
    // Winning the last stage ends the run, so the stored flag becomes 1 right away, before the
    // time is converted or any dialog opens.
    EXPECT_EQ(P::ProgressCleanFlag, 2);
    EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 1);
    RunUntilStep(play::kConvertTime);
    EXPECT_EQ(Particles("MyFinalBubbles"), 1);
    RunUntilStep(play::kWriteRunRecord);
    EXPECT_EQ(P().ExtraTimerCount, c.chunks) << c.left;
    // Each chunk adds 100 to both the run's total and the score of the stage: nine chunks turn
    // 1000 into 1900 and 200 into 1100.
    EXPECT_EQ(M::CurrentTotalScore, 1000 + 100 * c.chunks);
    EXPECT_EQ(M::CurrentScore, 200 + 100 * c.chunks);
    // The clock ends exactly at the allowance, because a rest of 5 s or less is dropped without
    // points.
    EXPECT_EQ(M::CurrentRunTime, P().MaxDefTime);
    EXPECT_EQ(std::count(P().ExtraTimerExist.begin(), P().ExtraTimerExist.end(), true),
              c.plusLabels);
    // The record step has been reached but hasn't acted yet, so the dialog is still closed and the
    // buttons are still lit. Both change by the next code, when the record has been written too.
    EXPECT_FALSE(Active(play::kFinalPass));
    EXPECT_TRUE(Obj(play::kPbHint).GetComponent<UiButton>()->interactable);
    RunUntilStep(play::kRunWonSound);
    EXPECT_TRUE(Active(play::kFinalPass));
    EXPECT_FALSE(Obj(play::kPbHint).GetComponent<UiButton>()->interactable);
    EXPECT_EQ(prefs().GetInt("RecordCount0"), 1);
    EXPECT_EQ(prefs().GetInt("RecordScore0"), 1000 + 100 * c.chunks);
    RunUntilStep(play::kRunWonDone);
    EXPECT_EQ(P::PlayAudioIndex, sound_codes::kStageWon);
    EXPECT_EQ(P().GameOverType, 290);
    // Each pass expects a count of 1 and its own score, so the record of one case must not reach
    // the next.
    prefs().SetInt("RecordCount0", 0);
    prefs().SetInt("RecordScore0", 0);
  }
}

// At 60 frames a second the 0.1 s between two chunks of the conversion is six frames: the
// float sum of six frame times falls a hair short of 0.1 s, and the step still acts.
TEST_F(StepsTest, AtSixtyFramesASecondEachChunkOfTheConversionTakesSixFrames) {
  M::SelLevel = 0;
  M::SelStep = 4;
  P::DirectNextPlay = true;
  StartStage();
  // A minute left gives eleven chunks, enough for the ones that line up the count and the five
  // that are measured.
  M::CurrentRunTime = P().MaxDefTime - 60;
  P::FinalFlag = 1;
  RunUntilStep(play::kConvertTime);
  // The machine arrived here in frames of 1/16 s, so the current chunk is part way through.
  // Waiting for the count to change makes the measuring start right at a chunk.
  const int first = P().ExtraTimerCount;
  while (P().ExtraTimerCount == first) te().Frames(1, 1.0f / 60);
  for (int chunk = 0; chunk < 5; ++chunk) {
    const int count = P().ExtraTimerCount;
    int frames = 0;
    // The limit of 20 frames turns a conversion that has stopped into a failed check instead of an
    // endless loop.
    while (P().ExtraTimerCount == count && frames < 20) {
      te().Frames(1, 1.0f / 60);
      ++frames;
    }
    EXPECT_EQ(frames, 6) << "chunk " << count;
  }
}

TEST_F(StepsTest, TimeUpEndsTheStageAndShowsGameOverOneAndAHalfSecondsLater) {
  StartStage();
  // Stored as 2 beforehand, so that the 1 read below must have been written by the ending.
  prefs().SetInt(keys::RdProgressCleanFlag, 2);
  M::CurrentRunTime = P().MaxDefTime * 0.999f;
  Frames(1);
  EXPECT_EQ(P::FinalFlag, 2);
  EXPECT_EQ(P().GameOverType, 100);
  EXPECT_EQ(P().RunStep, play::kTimeUp);
  Frames(1);
  EXPECT_EQ(P::ProgressCleanFlag, 2);
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 1);
  EXPECT_TRUE(S::InterstitialReloadFlag);
  EXPECT_TRUE(S::BannerViewReloadFlag);
  EXPECT_FALSE(Active(play::kCowHurry) || Active(play::kCowStart) || Active(play::kCowPause));
  // The ending has begun and the markers are gone, but the dialog waits for its 1.5 s.
  EXPECT_FALSE(Active(play::kGameOver));
  EXPECT_NEAR(RunUntilStep(play::kGameOverDone), 1.5f, kDt);
  EXPECT_TRUE(Active(play::kGameOver));
  EXPECT_EQ(P::PlayAudioIndex, sound_codes::kGameOver);
  for (const char* b : {play::kPbHint, play::kPbReshuffle, play::kPbPause})
    EXPECT_FALSE(Obj(b).GetComponent<UiButton>()->interactable) << b << " not dimmed";
}

TEST_F(StepsTest, StepCodesOutsideTheTableDoNothing) {
  StartStage();
  P().RunStep = 4242;
  // 30 frames are almost 2 s, longer than several of the waits above, so a code taken for a
  // neighbouring step would have had time to move on.
  Frames(30);
  EXPECT_EQ(P().RunStep, 4242);
}

}  // namespace
}  // namespace pp::test
