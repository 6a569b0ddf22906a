// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A small play scene for the controller's tests: the main camera, a stub "Scripts" that
// records the named messages it receives, one touchable target at the board's centre,
// and the real HUD and controller (BuildPlayHud). "Menu" is an empty scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "state/prefs_keys.hpp"
#include "support/test_engine.hpp"

namespace pp::test {

// Stands in for the board and the bonus cards on "Scripts".
class MessageRecorder : public Behaviour {
 public:
  static inline std::vector<std::string> received;

  void Start1() { received.push_back("Start1"); }
  void StartContinue() { received.push_back("StartContinue"); }
  void BonusStart1() { received.push_back("BonusStart1"); }
  void HideBonusCard() { received.push_back("HideBonusCard"); }
  void SeledObject(const std::string& name) { received.push_back("SeledObject " + name); }
  void BonusSeledObject(const std::string& name) { received.push_back("BonusSeledObject " + name); }
  void SetHint(int v) { received.push_back("SetHint " + std::to_string(v)); }
  void SetReshuffle(int v) { received.push_back("SetReshuffle " + std::to_string(v)); }

  std::span<const MessageEntry> Messages() const override {
    static constexpr MessageEntry kTable[] = {
        Handle<&MessageRecorder::Start1>(messages::kStart1),
        Handle<&MessageRecorder::StartContinue>(messages::kStartContinue),
        Handle<&MessageRecorder::BonusStart1>(messages::kBonusStart1),
        Handle<&MessageRecorder::HideBonusCard>(messages::kHideBonusCard),
        Handle<&MessageRecorder::SeledObject>(messages::kSeledObject),
        Handle<&MessageRecorder::BonusSeledObject>(messages::kBonusSeledObject),
        Handle<&MessageRecorder::SetHint>(messages::kSetHint),
        Handle<&MessageRecorder::SetReshuffle>(messages::kSetReshuffle),
    };
    return kTable;
  }
};

inline void BuildStubPlayScene(World& world) {
  BuildMainCamera(world);
  world.CreateObject(messages::kScripts).AddComponent<MessageRecorder>();
  GameObject& target = world.CreateObject("Target");
  target.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  BuildPlayHud(world);
}

// Frame time of the play tests: a power of two, so countdowns add up exactly.
inline constexpr float kDt = 1.0f / 16.0f;

class PlayTest : public ::testing::Test {
 public:
  explicit PlayTest(int width = 720, int height = 1280) : te_(width, height) {
    MessageRecorder::received.clear();
    RegisterPlayResources(engine().resources());
    world().RegisterScene(scene_names::kMainGame, BuildStubPlayScene);
    world().RegisterScene(scene_names::kMenu, [](World& w) { w.CreateObject("MenuGroup"); });
  }

  Engine& engine() { return te_.engine(); }
  World& world() { return te_.world(); }
  Prefs& prefs() { return engine().prefs(); }
  TestEngine& te() { return te_; }

  // Builds the scene and runs its first frame: set-up, then step 1000.
  void LoadPlay() {
    world().LoadSceneNow(scene_names::kMainGame);
    Frames(1);
  }
  void Frames(int n) { te_.Frames(n, kDt); }

  PlayScript& P() {
    GameObject* obj = world().Find(play::kController);
    EXPECT_NE(obj, nullptr);
    return *obj->GetComponent<PlayScript>();
  }
  GameObject& Obj(const char* path) {
    GameObject* obj = world().Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj;
  }
  bool Active(const char* path) { return Obj(path).activeSelf(); }

  // Runs frames until the step machine reaches `code`; returns the simulated seconds.
  float RunUntilStep(int code, float maxSeconds = 30) {
    float t = 0;
    while (P().RunStep != code && t < maxSeconds) {
      Frames(1);
      t += kDt;
    }
    EXPECT_EQ(P().RunStep, code);
    return t;
  }
  // From set-up to the running stage, the board answering at once.
  void StartStage() {
    LoadPlay();
    PlayScriptState::ReadyRunFlag = true;
    RunUntilStep(play::kPlaying);
  }

  static const std::vector<std::string>& Received() { return MessageRecorder::received; }
  static int CountReceived(const std::string& m) {
    return static_cast<int>(std::count(Received().begin(), Received().end(), m));
  }

 private:
  TestEngine te_;
};

}  // namespace pp::test
