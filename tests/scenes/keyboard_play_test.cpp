// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The keyboard in the real play scene: H, R and P press the real HUD buttons
// (a renamed button would leave its key dead), outside a stage they do nothing;
// Escape does nothing in a stage; the bonus round and the stage-won dialog.
#include <gtest/gtest.h>

#include <functional>

#include "play/play_script.hpp"
#include "scenes/keyboard_play.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

using M = MenuScriptState;
using P = PlayScriptState;
using pp::Key;

class KeyboardPlayTest : public ::testing::Test {
 protected:
  KeyboardPlayTest() { RegisterGameContent(te_.engine()); }

  void RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) te_.Frames(1);
    ASSERT_TRUE(done());
  }
  // The real play scene with a stage running and its button guard worn off.
  void RunningStage() {
    te_.world().LoadSceneNow(scene_names::kMainGame);
    RunUntil([&] { return Controller() && Controller()->RunStep == play::kPlaying; }, 15);
    te_.Seconds(1);
  }
  PlayScript* Controller() {
    pp::GameObject* obj = te_.world().Find(play::kController);
    return obj ? obj->GetComponent<PlayScript>() : nullptr;
  }
  bool Shown(const char* path) {
    const pp::GameObject* obj = te_.world().Find(path);
    return obj && obj->activeInHierarchy();
  }
  void Press(Key key) {
    te_.engine().InjectKey(key);
    te_.Seconds(1);  // the click lands in the next frame; then past the buttons' guard
  }

  std::string Focus() {
    pp::GameObject* obj = te_.world().Find("KeyboardPlay");
    const KeyboardPlay* k = obj ? obj->GetComponent<KeyboardPlay>() : nullptr;
    return k ? k->FocusName() : "";
  }

  pp::test::TestEngine te_;
};

TEST_F(KeyboardPlayTest, HintReshuffleAndPauseKeysPressTheHudButtons) {
  RunningStage();
  M::HintCount = 2;
  M::ReshuffleCount = 2;
  Press(Key::H);
  EXPECT_TRUE(te_.Logged("OnHint"));
  EXPECT_EQ(M::HintCount, 1);
  Press(Key::R);
  EXPECT_TRUE(te_.Logged("OnReshuffle"));
  EXPECT_EQ(M::ReshuffleCount, 1);

  // P presses whichever of pause and start is shown in their shared place.
  Press(Key::P);
  EXPECT_TRUE(P::PauseFlag);
  EXPECT_TRUE(Shown(play::kPbStart));
  EXPECT_FALSE(Shown(play::kPbPause));
  Press(Key::P);
  EXPECT_FALSE(P::PauseFlag);
  EXPECT_TRUE(Shown(play::kPbPause));
}

// Nothing in a stage reads the back key: Escape neither pauses nor resumes nor
// leaves, with the board's cursor shown or not; P and the pause button do.
TEST_F(KeyboardPlayTest, EscapeDoesNothingInAStage) {
  RunningStage();
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "cursor shown" : "no cursor");
    if (cursor) Press(Key::Left);
    te_.engine().InjectBackKey();
    te_.Seconds(1);
    EXPECT_FALSE(P::PauseFlag);
    EXPECT_TRUE(Shown(play::kPbPause));
    EXPECT_FALSE(te_.engine().quitRequested());
    EXPECT_EQ(te_.world().activeScene(), scene_names::kMainGame);
  }
  Press(Key::P);
  ASSERT_TRUE(P::PauseFlag);
  te_.engine().InjectBackKey();
  te_.Seconds(1);
  EXPECT_TRUE(P::PauseFlag) << "Escape resumed the stage";
  EXPECT_TRUE(Shown(play::kPbStart));
}

TEST_F(KeyboardPlayTest, OutsideTheStageTheHudKeysDoNothing) {
  te_.world().LoadSceneNow(scene_names::kMenu);
  te_.Frames(2);
  M::HintCount = 2;
  M::ReshuffleCount = 2;
  for (Key key : {Key::H, Key::R, Key::P}) Press(key);
  EXPECT_EQ(M::HintCount, 2);
  EXPECT_EQ(M::ReshuffleCount, 2);
  EXPECT_FALSE(te_.Logged("OnHint"));
  EXPECT_EQ(te_.world().activeScene(), scene_names::kMenu);
}

// The bonus round lasts only its few seconds: the first key acts there, the one
// pressed as the choice opens included (it turns the card once the cards take a
// choice). After the round the focus never rests on Home, whose press would lose
// the prize: it waits, and goes to Next when Next appears.
struct BonusCase {
  bool keyboardLast;  // the keyboard, not the pointer, gave the last input
  bool choose;        // Enter as the choice opens
};
class KeyboardBonusTest : public KeyboardPlayTest,
                          public ::testing::WithParamInterface<BonusCase> {};

TEST_P(KeyboardBonusTest, TheFirstKeyTurnsACardAndTheFocusWaitsForNext) {
  const BonusCase c = GetParam();
  RunningStage();
  if (c.keyboardLast) Press(Key::Left);
  P::FinalFlag = 1;
  RunUntil([&] { return Controller()->RunStep == play::kAwaitChoice; }, 5);
  // With the keyboard last the cursor is on a card at once; else none shows yet.
  if (c.keyboardLast)
    EXPECT_TRUE(Focus().starts_with("Bonus_")) << Focus();
  else
    EXPECT_EQ(Focus(), "");
  if (c.choose) te_.engine().InjectKey(Key::Enter);
  const int stage = M::SelStep;
  bool nextShown = false;
  for (int frame = 0; frame < 60 * 12 && !nextShown; ++frame) {
    te_.Frames(1);
    nextShown = Shown(play::kMidPassPbNext);
    const PlayScript* pc = Controller();
    ASSERT_NE(pc, nullptr) << "a key went home";
    if (!nextShown && pc->RunStep > play::kAwaitChoice) {
      EXPECT_NE(Focus(), std::string(play::kMidPassPbHome)) << "frame " << frame;
      if (frame % 20 == 0) te_.engine().InjectKey(Key::Enter);  // goes nowhere
    }
  }
  ASSERT_TRUE(nextShown);
  EXPECT_EQ(P::SeledBonusFlag, c.choose);
  te_.Frames(1);
  EXPECT_EQ(te_.world().activeScene(), scene_names::kMainGame) << "a key went home";
  EXPECT_EQ(M::SelStep, stage);
  if (!c.keyboardLast) return;
  EXPECT_EQ(Focus(), std::string(play::kMidPassPbNext));
  te_.engine().InjectKey(Key::Enter);
  te_.Frames(2);
  EXPECT_EQ(M::SelStep, stage + 1) << "Enter on Next";
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeyboardBonusTest,
                         ::testing::Values(BonusCase{true, true}, BonusCase{false, true},
                                           BonusCase{true, false}),
                         [](const auto& info) {
                           return std::string(info.param.keyboardLast ? "KeyboardLast"
                                                                      : "PointerLast") +
                                  (info.param.choose ? "Chooses" : "LetsTheChoiceEnd");
                         });

}  // namespace
