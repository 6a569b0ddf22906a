// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The end texts: the new-record and game-over banners, the dropping game-over text and the
// explosion, and objects that rise and vanish.
#include "fx/special_effects_script.hpp"
#include "play/final_proc.hpp"
#include "play/move_up_script.hpp"
#include "play/text_proc.hpp"
#include "play_fixture.hpp"

namespace pp::test {
namespace {

// Runs the end-of-game text components in a small world with fixed frames and checks positions,
// log lines and object lifetimes after exact frame counts. The fixture registers an empty banner
// template and a particle template, so the tests need no real artwork for those two. Banner tests
// share one TextProc made on first use, while the others build their own objects. References to
// spawned objects are held as ObjectRef, which turns false once the object is gone, so removal can
// be checked without touching a dead object.
class EndTextsTest : public ::testing::Test {
 public:
  EndTextsTest() {
    RegisterPlayResources(te_.engine().resources());
    te_.engine().resources().AddTemplate("Test/banner", [](GameObject&) {});
    te_.engine().resources().AddTemplate("Test/fire", [](GameObject& root) {
      root.AddComponent<ParticleSystem>().startLifetime = 1.0f;
    });
  }
  World& world() { return te_.world(); }
  const Template* Banner() { return te_.engine().resources().LoadTemplate("Test/banner"); }
  void Frames(int n) { te_.Frames(n, kDt); }
  // Counts exact matches, so the expected text must include its trailing newline.
  int Logged(const std::string& line) {
    return static_cast<int>(std::count_if(te_.log().begin(), te_.log().end(),
                                          [&](const LogLine& l) { return l.text == line; }));
  }
  // Templates are filled in only when the component is created, so a test may change or null the
  // fields and later calls leave them alone.
  TextProc& Texts() {
    if (!texts_) {
      texts_ = &world().CreateObject("EndTexts").AddComponent<TextProc>();
      texts_->NewRecordObj = texts_->GemaOverObj = Banner();
    }
    return *texts_;
  }

  TestEngine te_;
  TextProc* texts_ = nullptr;
};

TEST_F(EndTextsTest, NewRecordBannerIsPlacedHeldMovedAwayAndRemoved) {
  Texts().CreateNewRecord("");
  EXPECT_EQ(Logged("Create new record text!\n"), 1);
  const ObjectRef banner = Texts().childNewRecordObj;
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->position(), (Vec3{0, 0, -8}));
  Frames(16);  // the first second: placed at its end
  // At 1/16 s a frame, the 16th frame reaches exactly 1 s, where the first phase is over; that
  // leaves 15 lines.
  EXPECT_EQ(Logged("p1!\n"), 15);
  EXPECT_EQ(banner->position(), (Vec3{0, 0, -8}));
  Frames(32);  // held until 3 s
  EXPECT_EQ(banner->position(), (Vec3{0, 0, -8}));
  EXPECT_EQ(Logged("p2!\n"), 0);
  Frames(16);  // then down at 10 units per second
  EXPECT_EQ(Logged("p2!\n"), 16);
  // 16 frames x 10 / 16 units is 10 units down.
  EXPECT_FLOAT_EQ(banner->position().y, -10);
  Frames(24);  // 5.5 s
  EXPECT_TRUE(banner);
  // 88 frames make 5.5 s, at which the banner still exists; the 89th goes past it and removes the
  // banner.
  Frames(1);
  EXPECT_EQ(Logged("p3!\n"), 1);
  EXPECT_FALSE(banner);
}

TEST_F(EndTextsTest, NewRecordBannerApproachesItsEndOnlyFromBelowOrWithANegativeSpeed) {
  struct Case {
    float startY, speedY;
    float afterOneFrame;
  };
  // From -5 the banner is at its end, 0, after one frame rather than at -4.375. From 2 with speed
  // 10 it moves on upwards to 2.625, and with speed -16 it comes down by 16 / 16 = 1.
  for (const Case& c : {Case{-5, 10, 0}, Case{2, 10, 2 + 10 * kDt}, Case{2, -16, 1}}) {
    // The clock carries over from one banner to the next, so each case sets it back to 0.
    Texts().NewRecordCurrentTime = 0;
    Texts().NewRecordObjStartPosition = {0, c.startY, -8};
    Texts().NewRecordObjSpeed = {10, c.speedY};
    Texts().CreateNewRecord("");
    Frames(1);
    EXPECT_FLOAT_EQ(Texts().childNewRecordObj->position().y, c.afterOneFrame) << c.startY;
    world().Destroy(Texts().childNewRecordObj.Get());
    Frames(1);
  }
}

TEST_F(EndTextsTest, SecondNewRecordBannerInOneSceneGoesInItsFirstFrame) {
  Texts().CreateNewRecord("");
  // 100 frames are 6.25 s, past the removal time of 5.5 s. Creating a banner does not reset the
  // clock, so the second one is already due for removal.
  Frames(100);
  EXPECT_FALSE(Texts().childNewRecordObj);
  Texts().CreateNewRecord("");
  Frames(1);
  EXPECT_EQ(Logged("p3!\n"), 2);
  Frames(1);
  EXPECT_FALSE(Texts().childNewRecordObj);
}

TEST_F(EndTextsTest, GameOverBannerMovesToItsRestAndStaysUntilDestroyed) {
  Texts().DestroyGameOver("");  // none yet: nothing happens
  Texts().GemaOverObjStartPosition = {0, 3, -8};
  Texts().GemaOverObjSpeed = {2, -16};
  Texts().CreateGameOver("");
  EXPECT_EQ(Logged("Create game over!\n"), 1);
  const ObjectRef banner = Texts().childGemaOverObj;
  Frames(1);
  // One frame moves it by 2 / 16 = 0.125 across and 16 / 16 = 1 down, from 3 to 2.
  EXPECT_EQ(banner->position(), (Vec3{2 * kDt, 2, -8}));
  Frames(3);
  // The sideways drift is gone as well: on arrival the banner is put exactly at its rest position.
  EXPECT_EQ(banner->position(), (Vec3{0, 0, -8}));
  Frames(30);
  EXPECT_EQ(banner->position(), (Vec3{0, 0, -8}));
  Texts().DestroyGameOver("");
  Frames(1);
  EXPECT_FALSE(banner);
}

TEST_F(EndTextsTest, BannersWithoutTemplatesLogAndDoNothing) {
  Texts().NewRecordObj = Texts().GemaOverObj = nullptr;
  Texts().CreateNewRecord("");
  Texts().CreateGameOver("");
  // Runs the per-frame code while there is no banner to move.
  Frames(2);
  EXPECT_FALSE(Texts().childNewRecordObj);
  EXPECT_FALSE(Texts().childGemaOverObj);
}

TEST_F(EndTextsTest, GameOverTextIsHalfTransparentDropsAndRestsAtHeightZero) {
  auto& final = world().CreateObject("Final").AddComponent<FinalProc>();
  final.CreateGameOver("");
  ASSERT_TRUE(final.resobj[0]);
  GameObject& text = *final.resobj[0].Get();
  EXPECT_EQ(text.position(), (Vec3{0, 7, -4.9f}));
  EXPECT_EQ(text.GetComponent<MeshRenderer>()->materials.at(0).color, (Color{1, 1, 1, 0.5f}));
  EXPECT_TRUE(final.StartGameOverAni);
  Frames(11);  // 7 units at 10 per second: above 0 after 11 frames of 1/16 s
  EXPECT_GT(text.position().y, 0);
  // Each frame drops 0.625, so the 12th would go from 0.125 to -0.5; the text has to end at
  // exactly 0 instead.
  Frames(2);
  EXPECT_EQ(text.position().y, 0);
  EXPECT_FLOAT_EQ(text.position().z, -4.9f);
  Frames(20);
  EXPECT_EQ(text.position().y, 0);
}

TEST_F(EndTextsTest, FinalTimeSetsOffTheExplosionAndTurnsLaterTexts) {
  world().CreateObject("Effects").AddComponentWith<SpecialEffectsScript>(
      [&](SpecialEffectsScript& s) {
        s.fireEffect = te_.engine().resources().LoadTemplate("Test/fire");
      });
  auto& final = world().CreateObject("Final").AddComponent<FinalProc>();
  final.CreateGameOver("");
  final.CreateFinalTime("");
  // The spawned object is found by the last part of its template path, "Test/fire".
  GameObject* fire = world().Find("fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->position(), (Vec3{0, 0, 0.5f}));
  // The text keeps the rotation it was created with; the next one is turned.
  EXPECT_EQ(final.resobj[0]->eulerAngles(), (Vec3{0, 0, 0}));
  final.CreateGameOver("");
  EXPECT_EQ(final.resobj[0]->eulerAngles(), (Vec3{270, 180, 0}));
}

TEST_F(EndTextsTest, FinalTimeWithoutAnExplosionHelperOnlyLogs) {
  auto& final = world().CreateObject("Final").AddComponent<FinalProc>();
  final.CreateFinalTime("");
  // The rotation for later texts is set even though there is no explosion to start.
  EXPECT_EQ(QuatToEuler(final.quatAng), (Vec3{270, 180, 0}));
  EXPECT_TRUE(
      std::any_of(te_.log().begin(), te_.log().end(), [](const LogLine& l) { return l.error; }));
}

TEST_F(EndTextsTest, EndTextsAnswerTheirNamedMessages) {
  // Both components sit on one object, because one message is expected to reach the banner and the
  // dropping text alike.
  GameObject& obj = world().CreateObject("EndTexts2");
  auto& texts = obj.AddComponent<TextProc>();
  texts.GemaOverObj = Banner();
  auto& final = obj.AddComponent<FinalProc>();
  SendMessage(&obj, play::kMsgCreateGameOver, std::string(""));
  EXPECT_TRUE(texts.childGemaOverObj);
  EXPECT_TRUE(final.StartGameOverAni);
  SendMessage(&obj, play::kMsgDestroyGameOver, std::string(""));
  Frames(1);
  EXPECT_FALSE(texts.childGemaOverObj);
}

TEST_F(EndTextsTest, MoveUpRisesAfterItsDelayAndIsRemovedAtTheEnd) {
  GameObject& obj = world().CreateObject("Floating");
  obj.SetPosition({1, 2, 3});
  auto& up = obj.AddComponentWith<MoveUpScript>([](MoveUpScript& m) { m.MoveTime = 1.0f; });
  const ObjectRef ref(&obj);
  Frames(2);  // the 0.1 s delay runs out over two frames of 1/16 s
  // The target lies 1000 units up, far beyond what 2.5 units per second covers in a MoveTime of 1
  // s, so time and not arrival ends the rise.
  EXPECT_EQ(up.NewPosition, (Vec3{1, 1002, 3}));
  EXPECT_EQ(obj.position(), (Vec3{1, 2, 3}));
  Frames(1);
  EXPECT_FLOAT_EQ(obj.position().y, 2 + 2.5f * kDt);
  EXPECT_FLOAT_EQ(obj.position().x, 1);
  Frames(14);
  // 17 frames are 1.0625 s, short of the delay plus MoveTime; after 21 frames, 1.3125 s, the
  // object must be gone. From there obj and up must not be used.
  EXPECT_TRUE(ref);
  Frames(4);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pp::test
