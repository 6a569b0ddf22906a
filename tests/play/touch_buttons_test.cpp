// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Touches cast into the scene, the four in-play buttons, the quit hook and the ending
// effects.
#include "platform/physics.hpp"
#include "play_fixture.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;

// Sends presses, clicks, a lost window focus and a quit into a loaded stage, and checks which
// messages go to the board and which state changes. An injected press is handled in the next
// frame, cast into the scene and answered with the name of the object it hits, as SeledObject
// during play and BonusSeledObject from the choice window on. The four buttons are called directly
// or clicked, and each has guards that refuse it without effect. Several guards are countdowns, so
// the frames between two actions are part of what is tested.
class TouchTest : public PlayTest {
 public:
  void PressAt(Vec2 point) { engine().InjectPress(point); }
  void PressTarget() {
    // The target's place in the world is projected through the camera in use, so that the ray cast
    // back from that pixel meets it without fixed coordinates.
    const Vec3 p = WorldToScreenPoint(*MainCamera(), Obj("Target").position());
    PressAt({p.x, p.y});
  }
  // A stage that runs, with the button guard of the set-up worn off.
  void RunningStage() {
    StartStage();
    // 48 frames are 3 s, the time for which the buttons are guarded after set-up.
    Frames(48);
    // Hint and reshuffle are refused while no pair is counted, so a count is put in by hand. The
    // messages of the set-up are then dropped, and a test sees just its own.
    P::enPairAmounmt = 5;
    MessageRecorder::received.clear();
  }
};

TEST_F(TouchTest, TouchOnTheBoardSendsTheTouchedObjectsNameOncePerPress) {
  RunningStage();
  PressTarget();
  Frames(1);
  EXPECT_EQ(Received(), std::vector<std::string>{"SeledObject Target"});
  // The GUI handler can run several times in one frame, and the press is still readable in each
  // pass. The touch may go out in the first one alone.
  P().OnGUI();  // another GUI pass in the frame of the press
  EXPECT_EQ(Received().size(), 1u);
  Frames(5);
  EXPECT_EQ(Received().size(), 1u);
}

TEST_F(TouchTest, PressOnNothingSendsNothingButBlocksTouchesForATenthOfASecond) {
  RunningStage();
  // A point near the left edge, where the ray meets nothing.
  PressAt({10, 640});
  Frames(1);
  EXPECT_TRUE(Received().empty());
  PressTarget();
  Frames(1);  // 1/16 s later: still blocked
  EXPECT_TRUE(Received().empty());
  // Two frames after the first press 0.125 s have passed and the block is over. The press in
  // between was lost, neither kept for later nor able to prolong the block, or the count of
  // messages would differ.
  PressTarget();
  Frames(1);
  EXPECT_EQ(Received(), std::vector<std::string>{"SeledObject Target"});
}

TEST_F(TouchTest, TouchesAreIgnoredWhileTheStageIsNotRunning) {
  struct Case {
    const char* when;
    void (*prepare)(TouchTest&);
  };
  // Each entry brings the scene into a state by itself, so the cases don't need a common stage.
  // The lambdas capture nothing and can be stored as plain function pointers.
  const Case cases[] = {
      {"deal", [](TouchTest& t) { t.LoadPlay(); }},
      {"paused",
       [](TouchTest& t) {
         t.RunningStage();
         P::PauseFlag = true;
       }},
      {"cleared",
       [](TouchTest& t) {
         t.RunningStage();
         P::FinalFlag = 1;
         t.RunUntilStep(play::kOpenMidDialog);
       }},
      {"time up",
       [](TouchTest& t) {
         t.RunningStage();
         P::FinalFlag = 2;
         // Almost 2 s, so the press comes when the game over dialog is already open.
         t.Frames(30);
       }},
  };
  for (const Case& c : cases) {
    c.prepare(*this);
    // Getting into the state sends messages of its own, such as the request for the deal, and
    // these must not count as an answer to the press.
    MessageRecorder::received.clear();
    PressTarget();
    Frames(1);
    EXPECT_TRUE(Received().empty()) << c.when;
  }
}

TEST_F(TouchTest, TouchesGoToTheBonusCardsFromTheChoiceWindowOn) {
  RunningStage();
  P::FinalFlag = 1;
  RunUntilStep(play::kAwaitChoice);
  // 210 is the open choice window and 290 the rest after it. A touch is still passed on in the
  // second one, but to the cards and no longer to the board.
  for (int ending : {210, 290}) {
    P().GameOverType = ending;
    MessageRecorder::received.clear();
    PressTarget();
    // Four frames outlast the tenth of a second for which a press blocks the next, so the second
    // pass isn't refused. They also show that one press sends one message.
    Frames(4);
    EXPECT_EQ(Received(), std::vector<std::string>{"BonusSeledObject Target"}) << ending;
  }
}

TEST_F(TouchTest, HintCostsFiveSecondsAndOneHint) {
  RunningStage();
  M::HintCount = 1;
  const float used = M::CurrentRunTime;
  P().OnHint();
  EXPECT_EQ(Received(), std::vector<std::string>{"SetHint 0"});
  // The call is made between two frames, so no time runs meanwhile and the difference is exactly
  // the cost of 5 s.
  EXPECT_EQ(M::CurrentRunTime, used + 5);
  EXPECT_EQ(M::HintCount, 0);
  EXPECT_EQ(Obj(play::kTextHint).GetComponent<UiText>()->text(), "0");
  EXPECT_EQ(P().KeyBusyTime, 0.5f);
  EXPECT_TRUE(te().Logged("OnHint"));
  // A second is longer than the button guard of 0.5 s, so the refusal that follows can only come
  // from the empty hint count.
  Frames(16);
  P().OnHint();  // no hint left
  EXPECT_EQ(Received().size(), 1u);
}

TEST_F(TouchTest, ReshuffleCostsFiveSecondsAndOneReshuffle) {
  RunningStage();
  M::ReshuffleCount = 2;
  const float used = M::CurrentRunTime;
  P().OnReshuffle();
  EXPECT_EQ(Received(), std::vector<std::string>{"SetReshuffle 0"});
  EXPECT_EQ(M::CurrentRunTime, used + 5);
  EXPECT_EQ(M::ReshuffleCount, 1);
  EXPECT_EQ(Obj(play::kTextReshuffle).GetComponent<UiText>()->text(), "1");
  EXPECT_EQ(P().ReshuffleBusyTime, 3.0f);
  EXPECT_EQ(P().KeyBusyTime, 0.5f);
  EXPECT_TRUE(te().Logged("OnReshuffle"));
  Frames(16);  // the button guard is over, the reshuffle guard is not
  P().OnReshuffle();
  EXPECT_EQ(M::ReshuffleCount, 1);
  // With the 16 frames before, this makes the full 3 s of the reshuffle guard. The frame time of
  // 1/16 s is exact in a float, so the countdown ends without a rounding rest.
  Frames(32);
  P().OnReshuffle();
  EXPECT_EQ(M::ReshuffleCount, 0);
}

// Each guard alone refuses the press without any effect.
TEST_F(TouchTest, HintAndReshuffleGuardsRefuseThePress) {
  struct Case {
    const char* guard;
    void (*apply)(PlayScript&);
    bool hintTaken, reshuffleTaken;
  };
  // The row "none" proves that the starting state lets both buttons through, so a refusal in
  // another row comes from its one change. A hint on the board stops only a new hint, and a busy
  // reshuffle stops only the reshuffle.
  const Case cases[] = {
      {"none", [](PlayScript&) {}, true, true},
      {"FinalFlag", [](PlayScript&) { P::FinalFlag = 1; }, false, false},
      {"PauseFlag", [](PlayScript&) { P::PauseFlag = true; }, false, false},
      {"KeyBusyTime", [](PlayScript& p) { p.KeyBusyTime = 0.01f; }, false, false},
      {"no pair", [](PlayScript&) { P::enPairAmounmt = 0; }, false, false},
      {"hint shown", [](PlayScript&) { MakeCubeState::ShowHintTime = 0.5f; }, false, true},
      {"none left", [](PlayScript&) { M::HintCount = M::ReshuffleCount = 0; }, false, false},
      {"reshuffle busy", [](PlayScript& p) { p.ReshuffleBusyTime = 0.01f; }, true, false},
  };
  RunningStage();
  for (const Case& c : cases) {
    for (bool hint : {true, false}) {
      // Opens every guard again before one is closed, as the case before and the press just tested
      // leave counts, times and flags behind.
      P::FinalFlag = 0;
      P::PauseFlag = false;
      P::enPairAmounmt = 5;
      MakeCubeState::ShowHintTime = 0;
      P().KeyBusyTime = -1;
      P().ReshuffleBusyTime = -1;
      M::HintCount = M::ReshuffleCount = 2;
      M::CurrentRunTime = 10;
      c.apply(P());
      // Read after the guard is applied, because "none left" sets the counts to 0 itself.
      const int before = hint ? M::HintCount : M::ReshuffleCount;
      MessageRecorder::received.clear();
      hint ? P().OnHint() : P().OnReshuffle();
      const bool taken = hint ? c.hintTaken : c.reshuffleTaken;
      EXPECT_EQ(Received().size(), taken ? 1u : 0u) << c.guard << (hint ? " hint" : " reshuffle");
      // A press that is taken counts as 1 in the subtraction and a refused one as 0: from 2 either
      // 1 or 2 remains.
      EXPECT_EQ(hint ? M::HintCount : M::ReshuffleCount, before - taken) << c.guard;
      EXPECT_EQ(M::CurrentRunTime, taken ? 15 : 10) << c.guard;
    }
  }
  P::FinalFlag = 0;
}

TEST_F(TouchTest, HintWithLessThanFiveSecondsLeftIsTakenAndLosesTheStage) {
  RunningStage();
  // The cost of 5 s puts the clock 2 s past the allowance. The hint isn't refused for that; the
  // loss is noticed by the next frame and not inside OnHint.
  M::CurrentRunTime = P().MaxDefTime - 3;
  P().OnHint();
  EXPECT_EQ(Received(), std::vector<std::string>{"SetHint 0"});
  Frames(1);
  EXPECT_EQ(P::FinalFlag, 2);
  Frames(1);
  EXPECT_EQ(P().GameOverType, 100);
}

TEST_F(TouchTest, PauseNeedsFiveSecondsLeftAndSwapsTheButtons) {
  RunningStage();
  M::CurrentRunTime = P().MaxDefTime - 4.9f;
  P().OnPause();
  EXPECT_FALSE(P::PauseFlag);
  // Exactly 5 s left are enough, while 4.9 are refused above.
  M::CurrentRunTime = P().MaxDefTime - 5.0f;
  P().OnPause();
  EXPECT_TRUE(P::PauseFlag);
  EXPECT_EQ(P().KeyBusyTime, 0.75f);
  EXPECT_TRUE(Active(play::kPbStart));
  EXPECT_FALSE(Active(play::kPbPause));
  // OnPause swaps the buttons at once, but the marker image follows with the next update of the
  // bar.
  Frames(1);
  EXPECT_TRUE(Active(play::kCowPause));
  P().OnStart();  // within 0.75 s
  EXPECT_TRUE(P::PauseFlag);
  // Counting the frame above, 13 frames or 0.8125 s have passed since the pause, just beyond its
  // guard of 0.75 s.
  Frames(12);
  P().OnStart();
  EXPECT_FALSE(P::PauseFlag);
  EXPECT_FALSE(Active(play::kPbStart));
  EXPECT_TRUE(Active(play::kPbPause));
}

TEST_F(TouchTest, PauseAndStartAreRefusedJustAfterSetUpAndAfterTheStageEnded) {
  LoadPlay();
  Frames(40);  // under 3 s after set-up
  P().OnPause();
  EXPECT_FALSE(P::PauseFlag);
  // Set by hand because OnPause was refused. It shows that the guard after set-up holds for
  // OnStart too.
  P::PauseFlag = true;
  P().OnStart();
  EXPECT_TRUE(P::PauseFlag);
  P::PauseFlag = false;
  // Brings the time since set-up to more than 3 s, so that the next refusal is due to FinalFlag
  // and not to the guard.
  Frames(10);
  P::FinalFlag = 1;
  P().OnPause();
  EXPECT_FALSE(P::PauseFlag);
  P::FinalFlag = 0;
  P().OnStart();  // while not paused: nothing shows, but the buttons are busy
  EXPECT_FALSE(P::PauseFlag);
  EXPECT_EQ(P().KeyBusyTime, 0.75f);
  // Refused although the stage isn't paused or ended: the OnStart before it has made the buttons
  // busy for 0.75 s.
  P().OnPause();
  EXPECT_FALSE(P::PauseFlag);
}

TEST_F(TouchTest, LosingTheWindowPausesAsThePauseButtonWould) {
  LoadPlay();
  engine().InjectFocusLost();  // within 3 s of set-up: the pause guard refuses
  Frames(1);
  EXPECT_FALSE(P::PauseFlag);
  RunningStage();
  const float used = M::CurrentRunTime;
  engine().InjectFocusLost();
  Frames(1);
  EXPECT_TRUE(P::PauseFlag);
  EXPECT_TRUE(Active(play::kPbStart));
  // The pause takes hold before the clock of that frame is advanced, so losing the window costs no
  // time.
  EXPECT_EQ(M::CurrentRunTime, used);
  // 1.25 s, beyond the guard of the first pause. The second loss of focus could therefore act, and
  // must not switch the pause off.
  Frames(20);
  engine().InjectFocusLost();  // already paused: stays paused
  Frames(1);
  EXPECT_TRUE(P::PauseFlag);
}

TEST_F(TouchTest, HudButtonsReachTheirHandlers) {
  RunningStage();
  M::HintCount = M::ReshuffleCount = 3;
  struct Case {
    const char* button;
    const char* message;
  };
  for (const Case& c :
       {Case{play::kPbHint, "SetHint 0"}, Case{play::kPbReshuffle, "SetReshuffle 0"}}) {
    MessageRecorder::received.clear();
    // A click goes through the button object, so this fails if the button isn't connected to its
    // handler, which the direct calls in the other tests can't show.
    engine().InjectClick(Obj(c.button));
    Frames(1);
    EXPECT_EQ(Received(), std::vector<std::string>{c.message}) << c.button;
    // 0.625 s, enough for the 0.5 s guard left by the first button, which would otherwise refuse
    // the second.
    Frames(10);
  }
  engine().InjectClick(Obj(play::kPbPause));
  Frames(1);
  EXPECT_TRUE(P::PauseFlag);
  Frames(16);
  engine().InjectClick(Obj(play::kPbStart));
  Frames(1);
  EXPECT_FALSE(P::PauseFlag);
}

TEST_F(TouchTest, QuittingDuringAStageStoresTheRunAsHomeWould) {
  P::DirectNextPlay = true;
  M::SelStep = 3;
  RunningStage();
  engine().Quit();
  // The stored flag 2 goes with a run that can be continued, here at step 3. A quit after a lost
  // stage stores 1 and resets the step instead.
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 2);
  EXPECT_EQ(prefs().GetInt(keys::RdStep), 3);
  EXPECT_TRUE(te().Logged("OnButtonHome 1"));
  // The seconds vary from run to run, so only the fixed beginning and end are compared. The length
  // check makes sure that something stands between them.
  EXPECT_TRUE(std::any_of(te().log().begin(), te().log().end(), [](const LogLine& l) {
    return l.text.rfind("Application ending after ", 0) == 0 &&
           l.text.size() > std::string("Application ending after  seconds").size() &&
           l.text.substr(l.text.size() - 8) == " seconds";
  }));
}

TEST_F(TouchTest, QuittingAfterALostStageClearsTheRun) {
  M::SelStep = 2;
  P::DirectNextPlay = true;
  RunningStage();
  P::FinalFlag = 2;
  // The stage has to be lost and its dialog shown before the quit, which is then logged as
  // "OnButtonHome 2" instead of 1.
  RunUntilStep(play::kGameOverDone);
  engine().Quit();
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 1);
  EXPECT_EQ(M::SelStep, 0);
  EXPECT_TRUE(te().Logged("OnButtonHome 2"));
}

TEST_F(TouchTest, EndingEffectsAppearAtTheirPlacesAndGoAgain) {
  LoadPlay();
  P().DestroyExpFinal();  // none yet: nothing happens
  P().CreateExpFinal();
  P().CreateExpFinalBubble();
  ASSERT_TRUE(P().SeledExpFinal1 && P().SeledExpFinal2);
  EXPECT_EQ(P().SeledExpFinal1->name(), "MyParticlesD2");
  EXPECT_EQ(P().SeledExpFinal1->position(), (Vec3{0.7f, 1, 1.23f}));
  EXPECT_EQ(P().SeledExpFinal2->name(), "MyParticlesD3");
  EXPECT_EQ(P().SeledExpFinal2->position(), (Vec3{-0.34f, 1, 0.48f}));
  EXPECT_EQ(Obj("MyFinalBubbles").position(), (Vec3{0, 0, -1.75f}));
  EXPECT_NE(Obj("MyFinalBubbles").GetComponent<ParticleSystem>(), nullptr);
  P().DestroyExpFinal();
  // Destroyed objects go at the end of a frame, so one has to pass before the two handles read as
  // empty. The further call then finds nothing to remove, as the first one did.
  Frames(1);
  EXPECT_FALSE(P().SeledExpFinal1);
  EXPECT_FALSE(P().SeledExpFinal2);
  P().DestroyExpFinal();
}

}  // namespace
}  // namespace pp::test
