// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The bonus round: decks and shuffles, deal and flight, the choice window and
// its decoding, the turn of the chosen card, hiding.
#include "bonus/bonus_script.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::test::TestEngine;

// A play scene reduced to what the bonus round needs: the card templates and
// "Scripts" with the bonus behaviour, started by one frame.
struct BonusRound {
  // The level goes into the shared MenuScriptState before the behaviour is attached, because
  // set-up copies it from there into the behaviour's own SelLevel. Width and height give the
  // screen ratio from which the card row's vertical offset is chosen.
  explicit BonusRound(int width = 720, int height = 1280, int level = 0) : t(width, height) {
    MenuScriptState::SelLevel = level;
    RegisterBonusResources(t.engine().resources());
    scripts = &t.world().CreateObject("Scripts");
    AttachBonus(*scripts);
    t.Frames(1);
  }
  BonusScript& bonus() { return *scripts->GetComponent<BonusScript>(); }
  // Goes through the engine's message dispatch by name, as opposed to the tests that call a
  // BonusScript method directly. Messages without a parameter carry an empty string.
  void Send(const char* message, std::string arg = "") {
    pp::SendMessage(scripts, message, pp::MessageArg(std::move(arg)));
  }
  // Slot i of the shared card table, 0 to 3 after a deal. A slot that holds no card gives null, so
  // callers check before dereferencing.
  pp::GameObject* Card(int i) {
    return BonusScriptState::childCubeObj[static_cast<size_t>(i)].Get();
  }

  // Declared before scripts because the object scripts points to lives in this engine's world;
  // scripts only borrows it.
  TestEngine t;
  pp::GameObject* scripts = nullptr;
};

// Face down: the card's orientation is that of Euler (90, 180, 0).
bool FaceDown(const pp::GameObject& card) {
  // Orientations are compared as quaternions because Euler angles are ambiguous at a pitch of 90
  // degrees. The absolute value is needed since q and -q are the same rotation. A dot product
  // above 0.99999 allows about half a degree of difference.
  const pp::Quat back = pp::EulerToQuat({90, 180, 0});
  return std::abs(glm::dot(card.rotation(), back)) > 0.99999f;
}

// A prize missing from the deck gets no entry, so comparing two maps also catches a prize that
// should not be there.
std::map<int, int> Counts(std::span<const int> deck) {
  std::map<int, int> counts;
  for (int v : deck) ++counts[v];
  return counts;
}

TEST(BonusScriptTest, DecksHoldThePrizeCountsOfEachDifficulty) {
  BonusRound r;
  BonusScript& b = r.bonus();
  // Twenty cards, compared in order: the first shuffle starts from this arrangement, so the order
  // matters as well as the counts.
  EXPECT_EQ(std::vector<int>(b.TabDefInit1.begin(), b.TabDefInit1.end()),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4, 4, 4, 5, 5}));
  EXPECT_EQ(Counts(b.TabDefInit2),
            (std::map<int, int>{{0, 10}, {1, 5}, {2, 3}, {3, 1}, {4, 2}, {5, 2}}));
  EXPECT_EQ(Counts(b.TabDefInit3),
            (std::map<int, int>{{0, 13}, {1, 6}, {2, 3}, {3, 1}, {4, 2}, {5, 2}}));
  // Counts ignore order; together with the sort check they fix the whole content of the 23-card
  // and 27-card decks.
  EXPECT_TRUE(std::is_sorted(b.TabDefInit2.begin(), b.TabDefInit2.end()));
  EXPECT_TRUE(std::is_sorted(b.TabDefInit3.begin(), b.TabDefInit3.end()));
}

struct ShuffleCase {
  int level;
  // Swaps made by one InitRandomCard call at this level.
  int swaps;
};

class BonusShuffleTest : public ::testing::TestWithParam<ShuffleCase> {};

// Each swap exchanges two entries drawn independently; the next shuffle starts
// from the order the previous one left.
TEST_P(BonusShuffleTest, SwapsTwoRandomEntriesPerStepFromThePreviousOrder) {
  const ShuffleCase c = GetParam();
  BonusRound r;
  BonusScript& b = r.bonus();
  // Returns a view of the live deck, so each call sees its current order, while expected below is
  // a copy taken before any shuffle.
  auto deck = [&]() -> std::span<int> {
    if (c.level == 0) return b.TabDefInit1;
    if (c.level == 1) return b.TabDefInit2;
    return b.TabDefInit3;
  };
  std::vector<int> expected(deck().begin(), deck().end());
  const std::map<int, int> counts = Counts(deck());
  // The same seed is set again before the model runs, so both consume an identical series of
  // random numbers. Any extra or missing draw in InitRandomCard would shift the series and break
  // the comparison.
  r.t.engine().Seed(99);
  r.t.ClearLog();
  for (int round = 0; round < 2; ++round) b.InitRandomCard(c.level);

  r.t.engine().Seed(99);
  const int n = static_cast<int>(expected.size());
  // Two rounds run as one series without restoring the deck in between, for example 2 * 200 = 400
  // swaps at level 0.
  for (int s = 0; s < 2 * c.swaps; ++s) {
    // The two draws are separate statements to fix their order. They may be equal, in which case
    // the swap changes nothing but still uses up two numbers.
    const int a = r.t.engine().RandomRange(n);
    const int bb = r.t.engine().RandomRange(n);
    std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(bb)]);
  }
  EXPECT_EQ(std::vector<int>(deck().begin(), deck().end()), expected);
  EXPECT_EQ(Counts(deck()), counts);
  EXPECT_TRUE(r.t.Logged("InitRandomCard " + std::to_string(c.level)));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(r.t.Logged("InitRandomCard " + std::to_string(i) + " " +
                           std::to_string(expected[static_cast<size_t>(i)])));
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusShuffleTest,
                         ::testing::Values(ShuffleCase{0, 200}, ShuffleCase{1, 300},
                                           ShuffleCase{2, 400}));

TEST(BonusScriptTest, FirstCardFollowsTheDeckCounts) {
  BonusRound r;
  BonusScript& b = r.bonus();
  std::map<int, int> firsts;
  const int rounds = 2000;
  for (int i = 0; i < rounds; ++i) {
    b.InitRandomCard(0);
    ++firsts[b.TabDefInit1[0]];
  }
  const int deckCounts[] = {8, 4, 2, 1, 3, 2};
  // Prize 0 fills 8 of 20 places, so it should come first in about 0.4 of the rounds, 800 of 2000.
  // The 0.04 margin is more than three standard deviations even for that prize.
  for (int v = 0; v < 6; ++v)
    EXPECT_NEAR(firsts[v] / static_cast<double>(rounds), deckCounts[v] / 20.0, 0.04)
        << "prize " << v;
}

struct ShapeCase {
  int width, height;
  float offset;
};

class BonusLayoutTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BonusLayoutTest, CardsDealFaceDownAndFlyIntoTheirRow) {
  const ShapeCase c = GetParam();
  BonusRound r(c.width, c.height, 1);
  BonusScript& b = r.bonus();
  EXPECT_FLOAT_EQ(b.RateWH, static_cast<float>(c.width) / static_cast<float>(c.height));
  EXPECT_FLOAT_EQ(b.ScreenOffsetY, c.offset);

  r.Send("BonusStart1");
  EXPECT_TRUE(r.t.Logged("BounsStart1 ....... "));
  const std::string materials[] = {"bonus_5s",  "bonus_10s",  "bonus_15s",
                                   "bonus_20s", "bonus_hint", "bonus_reshuffle"};
  // Slot 0 is at the largest x and the row runs towards negative x in steps of 0.57.
  const float targetX[] = {0.855f, 0.285f, -0.285f, -0.855f};
  for (int i = 0; i < 4; ++i) {
    pp::GameObject* card = r.Card(i);
    ASSERT_NE(card, nullptr);
    // Read after the deal, which shuffles the deck: the card in slot i carries deck entry i. That
    // value ends the card's name and also indexes the material list.
    const int v = b.TabDefInit2[static_cast<size_t>(i)];
    EXPECT_EQ(card->name(), "Bonus_1_" + std::to_string(i) + "_" + std::to_string(v));
    EXPECT_NEAR(card->position().x, -0.057f, 1e-5f);
    EXPECT_NEAR(card->position().z, c.offset - 0.61875f, 1e-5f);
    EXPECT_TRUE(FaceDown(*card));
    EXPECT_EQ(card->localScale(), pp::Vec3(1.75f, 1.75f, 0.6f));
    ASSERT_NE(card->GetComponent<pp::BoxCollider>(), nullptr);
    auto* renderer = card->GetComponent<pp::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->materials.empty());
    EXPECT_EQ(renderer->materials[0].name, materials[v]);
    EXPECT_NEAR(b.childCubeObjNewPos[static_cast<size_t>(i)].x, targetX[i], 1e-5f);
    EXPECT_FLOAT_EQ(b.childCubeObjMoveTime[static_cast<size_t>(i)], 0.5f);
  }
  EXPECT_EQ(r.Card(4), nullptr);

  // Five frames of 0.1 s use up the 0.5 s move time, so each card must now be at its target. At
  // 720 by 1280 z goes from -0.46875 to 0.65625.
  r.t.Frames(5, 0.1f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.Card(i)->position().x, targetX[i], 1e-5f);
    EXPECT_NEAR(r.Card(i)->position().z, c.offset + 0.50625f, 1e-5f);
    EXPECT_EQ(r.Card(i)->position().y, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BonusLayoutTest,
                         ::testing::Values(ShapeCase{720, 1280, 0.15f},
                                           ShapeCase{1080, 2340, 0.07f},
                                           ShapeCase{768, 1024, -0.015f},
                                           ShapeCase{1200, 1800, 0.03f}));

TEST(BonusScriptTest, ScreenOffsetThresholds) {
  // Each lower bound belongs to its own band: 0.74, 0.63 and 0.51 are paired with values just
  // below them. The offset does not rise or fall steadily with the ratio, so every band needs its
  // own cases.
  const std::pair<float, float> cases[] = {{0.80f, -0.015f}, {0.74f, -0.015f}, {0.7399f, 0.03f},
                                           {0.63f, 0.03f},   {0.6299f, 0.15f}, {0.51f, 0.15f},
                                           {0.5099f, 0.07f}, {0.3f, 0.07f}};
  for (auto [rate, offset] : cases)
    EXPECT_FLOAT_EQ(BonusScript::ScreenOffsetFor(rate), offset) << rate;
}

// A continued run's difficulty is restored after this behaviour's set-up.
TEST(BonusScriptTest, DealUsesTheRunsDifficultyRestoredAfterSetUp) {
  BonusRound r(720, 1280, 0);
  EXPECT_EQ(r.bonus().SelLevel, 0);
  // Changed after set-up has already copied level 0, so the deal passes only if it reads the
  // shared level again.
  MenuScriptState::SelLevel = 2;
  r.Send("BonusStart1");
  EXPECT_EQ(r.bonus().SelLevel, 2);
  EXPECT_TRUE(r.t.Logged("InitRandomCard 2"));
  EXPECT_EQ(r.Card(0)->name().rfind("Bonus_2_0_", 0), 0u);
}

TEST(BonusScriptTest, ChoiceIsRefusedForTheFirstSecondAndAfterTheFirstChoice) {
  BonusRound r;
  r.Send("BonusStart1");
  const std::string first = r.Card(0)->name();
  const std::string second = r.Card(1)->name();
  // 0.9 s after the deal the choice is still refused; two more frames make 1.1 s. Stepping past
  // one second avoids depending on how the float steps add up.
  r.t.Frames(9, 0.1f);
  r.Send("BonusSeledObject", first);
  EXPECT_FALSE(BonusScriptState::SeledFlag);
  EXPECT_FALSE(PlayScriptState::SeledBonusFlag);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, -1);

  r.t.Frames(2, 0.1f);
  r.Send("BonusSeledObject", first);
  EXPECT_TRUE(BonusScriptState::SeledFlag);
  EXPECT_EQ(r.bonus().SeledCardName, first);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, first.back() - '0');

  r.Send("BonusSeledObject", second);
  // The name is the firm check here: the two cards differ in slot but may hold the same prize, and
  // then the value alone could not show which was kept.
  EXPECT_EQ(r.bonus().SeledCardName, first);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, first.back() - '0');

  // The next deal opens a new window.
  r.Send("BonusStart1");
  EXPECT_FALSE(BonusScriptState::SeledFlag);
  EXPECT_FALSE(BonusScriptState::SeledCardOpened);
}

struct DecodeCase {
  std::string name;
  int value;
};

class BonusDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BonusDecodeTest, PrizeIsTheLastCharacterOfTheName) {
  const DecodeCase& c = GetParam();
  BonusRound r;
  // Called directly with no deal made, so the refusal of the first second is not in force and the
  // name need not belong to a card.
  r.bonus().BonusSeledObject(c.name);
  EXPECT_TRUE(PlayScriptState::SeledBonusFlag);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, c.value);
  EXPECT_TRUE(r.t.Logged("BonusSeledObject " + c.name));
  EXPECT_TRUE(r.t.Logged("SeledBonusVale " + std::to_string(c.value)));
}

// The last case shows that the character is not checked to be a digit: 'x' - '0' is 120 - 48 = 72.
INSTANTIATE_TEST_SUITE_P(Names, BonusDecodeTest,
                         ::testing::Values(DecodeCase{"Bonus_2_0_5", 5},
                                           DecodeCase{"Bonus_1_2_4", 4},
                                           DecodeCase{"Bonus_0_3_0", 0},
                                           DecodeCase{"MJ:12:3:4x", 'x' - '0'}));

TEST(BonusScriptTest, EmptyNameIsNoChoice) {
  BonusRound r;
  // An empty string has no last character to decode, so the call must leave the flags and the
  // value of -1 untouched.
  r.bonus().BonusSeledObject("");
  EXPECT_FALSE(BonusScriptState::SeledFlag);
  EXPECT_FALSE(PlayScriptState::SeledBonusFlag);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, -1);
}

TEST(BonusScriptTest, ChosenCardTurnsAfterAPauseAndEndsFaceUp) {
  BonusRound r;
  r.Send("BonusStart1");
  // Steps of 0.125 s are exact in binary, so the times in this test add up without rounding error.
  r.t.Frames(9, 0.125f);  // past the guard, cards in place
  const std::string name = r.Card(2)->name();
  r.Send("BonusSeledObject", name);
  pp::GameObject* card = r.Card(2);

  r.t.Frames(2, 0.125f);  // 0.25 s: still waiting
  EXPECT_TRUE(FaceDown(*card));
  EXPECT_FLOAT_EQ(r.bonus().SeledRotTime, 0);
  r.t.Frames(1, 0.125f);  // 0.375 s: the pause is over, the turn begins
  // The frame that ends the pause only loads the turn's 0.5 s; the card first moves on the frame
  // after it.
  EXPECT_FLOAT_EQ(r.bonus().SeledRotTime, 0.5f);
  EXPECT_TRUE(FaceDown(*card));
  r.t.Frames(1, 0.125f);  // 40 degrees about the card's own left axis
  // The pitch falls from 90 to 50 in one frame. At that rate four frames give 160 of the 180
  // degrees needed, so the exact final angles checked below cannot come from the steps alone.
  EXPECT_NEAR(card->eulerAngles().x, 50, 1e-3f);
  EXPECT_NEAR(card->eulerAngles().y, 180, 1e-3f);
  r.t.Frames(2, 0.125f);
  EXPECT_FALSE(BonusScriptState::SeledCardOpened);
  r.t.Frames(1, 0.125f);  // 0.5 s of turning
  EXPECT_TRUE(BonusScriptState::SeledCardOpened);
  EXPECT_EQ(card->eulerAngles(), pp::Vec3(270, 180, 0));
  for (int i : {0, 1, 3}) EXPECT_TRUE(FaceDown(*r.Card(i)));
}

TEST(BonusScriptTest, HideBeforeAnyChoiceDeactivatesEveryCardAndSetsNoPrize) {
  BonusRound r;
  r.Send("BonusStart1");
  r.t.Frames(3);
  r.Send("HideBonusCard");
  for (int i = 0; i < 4; ++i) {
    // Hidden cards are deactivated, not destroyed: the slots must still resolve after the message.
    ASSERT_NE(r.Card(i), nullptr);
    EXPECT_FALSE(r.Card(i)->activeSelf());
  }
  EXPECT_FALSE(PlayScriptState::SeledBonusFlag);
  EXPECT_EQ(PlayScriptState::SeledBonusValue, -1);
}

}  // namespace
