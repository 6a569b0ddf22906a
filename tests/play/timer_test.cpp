// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The countdown bar and marker, time up, the HUD texts, the prizes and their labels.
#include "play_fixture.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;

// Checks the countdown display and the prizes by calling the methods of the play script directly,
// with chosen times instead of passing frames. The scene is loaded but its stage isn't started, so
// the used time and the frame length come from the arguments. One call of UpdateProgressValue sets
// the bar, the seconds, the marker and, when the time is up, FinalFlag. These share state between
// calls: the flash count and time, FinalFlag and the label pools, which is why loops over cases
// reset them first.
class TimerTest : public PlayTest {
 protected:
  void SetUp() override { LoadPlay(); }
  // Which marker image is shown: "hurry", "run", "pause" or "" (several or none).
  std::string Marker() {
    // The three images share one place and exactly one should be active. Any other number gives an
    // empty string, so a test that expects a name fails on overlapping images as well as on
    // missing ones.
    const bool h = Active(play::kCowHurry), r = Active(play::kCowStart),
               p = Active(play::kCowPause);
    if (h + r + p != 1) return "";
    return h ? "hurry" : r ? "run" : "pause";
  }
};

TEST_F(TimerTest, BarShowsTheFractionOfTimeLeftCappedAtOnePointOhFive) {
  struct Case {
    float allowance, used, fraction;
  };
  // The fraction is (allowance - used) / allowance, and a negative used time comes from a prize.
  // 365 / 350 is about 1.043 and stays as it is, while 190 / 170 is about 1.118 and is cut to
  // 1.05.
  for (const Case& c : {Case{180, 0, 1.0f}, Case{180, 90, 0.5f}, Case{350, -15, 365.0f / 350},
                        Case{170, -20, 1.05f}, Case{180, 171, 0.05f}}) {
    P().MaxDefTime = c.allowance;
    P().UpdateProgressValue(c.used, kDt);
    EXPECT_NEAR(Obj(play::kBar).localScale().x, c.fraction * 813, 1e-3) << c.used;
    EXPECT_EQ(Obj(play::kBar).localScale().y, 1);
  }
}

// With more time left than allowed (-9 s used) the marker waits at full time.
TEST_F(TimerTest, MarkerSlidesFromFullTimeToTheClock) {
  const Vec3 org = P().CowOrgPas, dest = P().CowDestPos;
  for (float used : {0.0f, 45.0f, 90.0f, 135.0f, -9.0f}) {
    P().UpdateProgressValue(used, kDt);
    const float r = std::min((180 - used) / 180, 1.0f);
    for (const char* image : {play::kCowHurry, play::kCowStart, play::kCowPause}) {
      EXPECT_NEAR(Obj(image).position().x, dest.x + r * (org.x - dest.x), 1e-3) << used;
      EXPECT_EQ(Obj(image).position().y, org.y);
    }
  }
  EXPECT_LT(dest.x, org.x);
}

TEST_F(TimerTest, TimeIsUpAtAThousandthLeftAndNeverOverAClearedBoard) {
  // 0.998 leaves two thousandths of the allowance and the stage goes on; 0.999 leaves one and ends
  // it, about 0.18 s before the full 180 s.
  P().UpdateProgressValue(180 * 0.998f, kDt);
  EXPECT_EQ(P::FinalFlag, 0);
  P().UpdateProgressValue(180 * 0.999f, kDt);
  EXPECT_EQ(P::FinalFlag, 2);
  // A board cleared in time stays won: the 1 must not turn into 2, even with the clock 20 s over.
  P::FinalFlag = 1;
  P().UpdateProgressValue(200, kDt);
  EXPECT_EQ(P::FinalFlag, 1);
  EXPECT_EQ(Obj(play::kBar).localScale().x, -20.0f / 180 * 813);  // the bar still follows
}

TEST_F(TimerTest, SecondsLeftShowBesideTheBarRedWhileTheMarkerHurries) {
  struct Case {
    float used;
    const char* shown;
    bool red;
  };
  // Whole seconds rounded up; red from the last tenth of the allowance on.
  for (const Case& c :
       {Case{0, "180", false}, Case{0.2f, "180", false}, Case{90.5f, "90", false},
        Case{161.9f, "19", false}, Case{162.5f, "18", true}, Case{179.5f, "1", true},
        Case{179.9f, "1", true}, Case{185, "0", true}, Case{-20, "200", false}}) {
    P().MaxDefTime = 180;
    // The cases at 179.9 and 185 leave less than a thousandth of the time and set the flag to 2,
    // so it is cleared before each one.
    P::FinalFlag = 0;
    P().UpdateProgressValue(c.used, kDt);
    const auto* text = Obj(play::kTextSeconds).GetComponent<UiText>();
    EXPECT_EQ(text->text(), c.shown) << c.used;
    // The colour follows the exact time and not the rounded number: 17.5 s left show 18 in red, as
    // they are below the tenth of 18 s, while 18.1 s show 19 in the usual colour.
    EXPECT_EQ(text->color.r > 0.7f && text->color.g < 0.3f, c.red) << c.used;
  }
}

TEST_F(TimerTest, TheNextSecondShownIsDueWhenTheClockShowsIt) {
  // The clock reads the run's time before the frame's step; a window at rest
  // wakes for the frame in which it reads 169 s left.
  P().MaxDefTime = 180;
  P().UpdateProgressValue(10.3f, 0.1f);
  EXPECT_NEAR(E().nextTimerDue() - E().time(), 0.6, 1e-4);
}

TEST_F(TimerTest, MarkerFlashesInTheLastTenthFasterInTheLastTwentieth) {
  struct Case {
    float used;
    float period;  // 0: no flashing
  };
  // Both limits are exclusive. 162 s used leave exactly a tenth and don't flash yet, and 171 s
  // leave exactly a twentieth and still flash at the slower 0.5 s.
  for (const Case& c :
       {Case{161.9f, 0}, Case{162, 0}, Case{162.1f, 0.5f}, Case{171, 0.5f}, Case{171.1f, 0.2f}}) {
    P().CowFlashCount = 0;
    P().CowFlashTime = 0;
    // Just before a period ends nothing changes; when it ends, the image flips.
    const float step = c.period > 0 ? c.period / 4 : 0.25f;
    // Three quarter steps stop short of the period: 0.375 s of 0.5 s, or 0.15 s of 0.2 s.
    for (int i = 0; i < 3; ++i) P().UpdateProgressValue(c.used, step);
    EXPECT_EQ(Marker(), c.period > 0 ? "hurry" : "run") << c.used;
    // The extra hundredth carries the sum past the period, 0.50125 s for 0.5 s, so that float
    // rounding can't decide whether the image flips.
    P().UpdateProgressValue(c.used, step * 1.01f);
    EXPECT_EQ(Marker(), "run") << c.used;
    EXPECT_EQ(P().CowFlashCount, c.period > 0 ? 1 : 0) << c.used;
    // Another full period brings the first image back: an even count shows "hurry", an odd one
    // "run".
    for (int i = 0; i < 4; ++i) P().UpdateProgressValue(c.used, step * 1.01f);
    EXPECT_EQ(Marker(), c.period > 0 ? "hurry" : "run") << c.used;
  }
}

TEST_F(TimerTest, PauseShowsThePauseImageSteadyAndFlashingResumesFromZero) {
  P().UpdateProgressValue(171, 0.3f);
  EXPECT_FLOAT_EQ(P().CowFlashTime, 0.3f);
  P::PauseFlag = true;
  // These calls add up to 1.5 s, three flash periods at this time left, and the image must not
  // change during them.
  for (int i = 0; i < 5; ++i) {
    P().UpdateProgressValue(171, 0.3f);
    EXPECT_EQ(Marker(), "pause");
  }
  EXPECT_EQ(P().CowFlashTime, 0);
  const int count = P().CowFlashCount;
  P::PauseFlag = false;
  // A second 0.3 s on top of the first would pass the 0.5 s period and flip the image. The
  // unchanged count shows that the pause threw the first part away.
  P().UpdateProgressValue(171, 0.3f);
  EXPECT_EQ(P().CowFlashCount, count);
  EXPECT_FLOAT_EQ(P().CowFlashTime, 0.3f);
}

TEST_F(TimerTest, AnEndingFreezesTheMarker) {
  P().UpdateProgressValue(90, kDt);
  const Vec3 before = Obj(play::kCowStart).position();
  // Any ending is enough here. Without it 170 s used would move the marker on and, with 10 s left,
  // start its flashing.
  P().GameOverType = 100;
  P().UpdateProgressValue(170, kDt);
  EXPECT_EQ(Obj(play::kCowStart).position(), before);
  EXPECT_EQ(Marker(), "run");
}

TEST_F(TimerTest, HudShowsStageNameTilesLeftAndTheRunScore) {
  P().SelLevelName = "M-4";
  P::CardAmount = 58;
  M::CurrentTotalScore = 4210;
  P().UpdateValue();
  EXPECT_EQ(Obj(play::kTextLevel).GetComponent<UiText>()->text(), "M-4");
  EXPECT_EQ(Obj(play::kTextTiles).GetComponent<UiText>()->text(), "58");
  // The text called kTextTime carries the run's total score, not a time, and kTextBest is kept
  // empty.
  EXPECT_EQ(Obj(play::kTextTime).GetComponent<UiText>()->text(), "4210");
  EXPECT_EQ(Obj(play::kTextBest).GetComponent<UiText>()->text(), "");
}

TEST_F(TimerTest, EveryPrizeIsGrantedWithItsLabelAtItsAnchor) {
  struct Case {
    int prize;
    float time;
    int hints, reshuffles;
    const char* label;
    const char* anchor;
  };
  // Prizes 0 to 3 give 5 s more each, taken off the used time, which may drop below zero. 4 adds a
  // hint and 5 a reshuffle. 6 and -1 are outside the list and must change nothing and make no
  // label.
  const Case cases[] = {
      {0, -5, 3, 3, "+5", play::kCowStart},   {1, -10, 3, 3, "+10", play::kCowStart},
      {2, -15, 3, 3, "+15", play::kCowStart}, {3, -20, 3, 3, "+20", play::kCowStart},
      {4, 0, 4, 3, "+1", play::kPbHint},      {5, 0, 3, 4, "+1", play::kPbReshuffle},
      {6, 0, 3, 3, nullptr, nullptr},         {-1, 0, 3, 3, nullptr, nullptr},
  };
  const float h = static_cast<float>(ScreenHeight());
  for (const Case& c : cases) {
    M::CurrentRunTime = 0;
    M::HintCount = M::ReshuffleCount = 3;
    // Writes the fresh counts to the buttons, since the cases without a hint or reshuffle prize
    // still expect to read 3 there.
    P().SetHintValue();
    P().SetReshuffleValue();
    // Empties the pool, so that the label of this case lands in slot 0, where the checks look.
    P().ExtraObjsExist.fill(false);
    P().CreateExtraObjs(c.prize);
    P().AddExtraProc(c.prize);
    EXPECT_EQ(M::CurrentRunTime, c.time) << c.prize;
    EXPECT_EQ(M::HintCount, c.hints) << c.prize;
    EXPECT_EQ(M::ReshuffleCount, c.reshuffles) << c.prize;
    EXPECT_EQ(Obj(play::kTextHint).GetComponent<UiText>()->text(), std::to_string(c.hints));
    EXPECT_EQ(Obj(play::kTextReshuffle).GetComponent<UiText>()->text(),
              std::to_string(c.reshuffles));
    EXPECT_EQ(P().ExtraObjsExist[0], c.label != nullptr) << c.prize;
    if (!c.label) continue;
    const Vec3 at = Obj(c.anchor).position();
    EXPECT_EQ(P().ExtraObjsString[0], c.label);
    // Centred on its anchor (the 300 px box is centred text) and clear of it for its
    // whole rise: under the clock marker, above a button.
    EXPECT_FLOAT_EQ(P().ExtraObjsPosX[0] + 150, at.x);
    const float half = Obj(c.anchor).GetComponent<UiRect>()->size.y / 2;
    const float top = P().ExtraObjsPosY[0], textH = 1.4f * P().ExtraObjsFont.fontSize;
    // GUI y grows downwards while positions grow upwards, hence h - at.y. A time label is tested
    // at the end of its rise, 0.005 of the height per second for 3 s, when it is closest to the
    // marker above. A button label only moves away from its button, so its lowest point is at the
    // start.
    if (c.prize <= 3)
      EXPECT_GE(top - 0.005f * h * 3, h - at.y + half) << "rises over the marker";
    else
      EXPECT_LE(top + textH, h - at.y - half) << "over its button";
    EXPECT_EQ(P().ExtraObjsTime[0], 3.0f);
  }
}

TEST_F(TimerTest, PrizeLabelsRiseAreDrawnAndExpireAfterThreeSeconds) {
  P().CreateExtraObjs(4);
  const float y0 = P().ExtraObjsPosY[0];
  engine().gui().BeginPass();
  P().UpdateExtraObjs(0.5f);
  ASSERT_EQ(engine().gui().commands().size(), 1u);
  const GuiCommand& label = engine().gui().commands()[0];
  EXPECT_EQ(label.text, "+1");
  // The label is drawn where it stood and moved afterwards, so the first pass shows the starting
  // height.
  EXPECT_EQ(label.rect.y, y0);
  EXPECT_EQ(label.rect.width, 300);
  EXPECT_EQ(label.rect.height, 100);
  EXPECT_EQ(label.style.fontSize, 40);
  EXPECT_EQ(label.style.alignment, TextAnchor::UpperCenter);
  EXPECT_FLOAT_EQ(P().ExtraObjsPosY[0], y0 - 1280 * 0.005f * 0.5f);
  // Together with the first call this makes 2.5 s, and the label is still there. The next half
  // second completes the 3 s and frees its slot.
  for (int i = 0; i < 4; ++i) P().UpdateExtraObjs(0.5f);
  EXPECT_TRUE(P().ExtraObjsExist[0]);
  P().UpdateExtraObjs(0.5f);
  EXPECT_FALSE(P().ExtraObjsExist[0]);
}

TEST_F(TimerTest, FullLabelPoolsSkipNewLabels) {
  // The pools have fixed sizes, 8 and 128. A label that finds no free slot is dropped, without an
  // error and without writing outside the arrays.
  for (int i = 0; i < 9; ++i) P().CreateExtraObjs(0);
  EXPECT_EQ(std::count(P().ExtraObjsExist.begin(), P().ExtraObjsExist.end(), true), 8);
  for (int i = 0; i < 130; ++i) P().CreateExtraTimer(0);
  EXPECT_EQ(std::count(P().ExtraTimerExist.begin(), P().ExtraTimerExist.end(), true), 128);
}

TEST_F(TimerTest, PlusLabelsRiseLeftOfTheScoreBoxAndFade) {
  P().CreateExtraTimer(0);
  const Vec3 score = Obj(play::kTextTime).position();
  // Centred left of the box that holds the score (of any length), so the trail
  // rises past the score and its "SCORE" heading and never over them.
  const float centre = P().ExtraTimerPosX[0] + 150;
  const float boxLeft = score.x - 0.5f * Obj(play::kTextTime).GetComponent<UiRect>()->size.x;
  EXPECT_LT(centre + 0.5f * 28, boxLeft);
  EXPECT_GT(centre, 0.5f * 720 + 2.5f * 0.6f * 36);  // and right of the tiles left
  EXPECT_FLOAT_EQ(P().ExtraTimerPosY[0], 1280 - score.y - 0.01f * 1280);
  EXPECT_EQ(P().ExtraTimerString[0], "+");
  const float y0 = P().ExtraTimerPosY[0];
  auto alpha = [&] {
    engine().gui().BeginPass();
    P().UpdateExtraTimer(0.5f);
    return engine().gui().commands().at(0).style.normal.textColor.a;
  };
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(P().ExtraTimerPosY[0], y0 - 1280 * 0.015f * 0.5f);
  alpha(), alpha(), alpha();
  EXPECT_LT(alpha(), 0.5f);  // 0.5 s left of 3
}

TEST_F(TimerTest, ConversionTakesFiveSecondChunksAndDropsTheRest) {
  P().MaxDefTime = 160;
  // 12.5 s go down to 7.5 and 2.5. The third call finds 5 s or less, adds nothing, moves the clock
  // to the allowance and returns false, which tells the caller that the conversion is over.
  M::CurrentRunTime = 160 - 12.5f;
  M::CurrentTotalScore = 0;
  P().ExtraTimerCount = 0;
  EXPECT_TRUE(P().ConvertTimeChunk());
  EXPECT_TRUE(P().ConvertTimeChunk());
  EXPECT_FALSE(P().ConvertTimeChunk());
  EXPECT_EQ(M::CurrentTotalScore, 200);
  EXPECT_EQ(P().ExtraTimerCount, 2);
  EXPECT_EQ(M::CurrentRunTime, 160);
  EXPECT_EQ(std::count(P().ExtraTimerExist.begin(), P().ExtraTimerExist.end(), true), 1);
}

}  // namespace
}  // namespace pp::test
