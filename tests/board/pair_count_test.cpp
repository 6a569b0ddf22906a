// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The greedy pair count, the hint, the reshuffle request and the automatic
// re-deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_world.hpp"
#include "board/link_rule.hpp"

namespace {

using board::Cell;
using board_test::BoardWorld;

// A full 8 x 8 board of tiles of unique kinds (never paired), with the given
// cells holding kind 1.
struct Crowded {
  board::CellGrid idx{}, kind{};
  explicit Crowded(std::vector<Cell> ones) {
    int n = 1;
    for (int y = 1; y <= 8; ++y)
      for (int x = 1; x <= 8; ++x) idx[x][y] = n, kind[x][y] = 100 + n, ++n;
    for (Cell c : ones) kind[c.x][c.y] = 1;
  }
  board::PairCount Count() const { return board::CountPairs(idx, kind, 9, 9); }
};

TEST(PairCount, FourInARowCountTwoPairsAndRememberTheFirst) {
  const board::PairCount r = Crowded({{3, 4}, {4, 4}, {5, 4}, {6, 4}}).Count();
  EXPECT_EQ(r.amount, 2);
  EXPECT_EQ(r.first, (Cell{3, 4}));
  EXPECT_EQ(r.second, (Cell{4, 4}));
  EXPECT_EQ(r.firstKind, 1);
  EXPECT_EQ(r.secondKind, 1);
}

TEST(PairCount, TileLinkedToTwoOthersIsCountedOnce) {
  // (3, 4) links with (4, 4) and with (3, 5); those two do not link.
  const board::PairCount r = Crowded({{3, 4}, {4, 4}, {3, 5}}).Count();
  EXPECT_EQ(r.amount, 1);
  EXPECT_EQ(r.first, (Cell{3, 4}));
  EXPECT_EQ(r.second, (Cell{4, 4}));
}

TEST(PairCount, OnlyTheRowsOfTheBoardAreCounted) {
  board::CellGrid idx{}, kind{};
  idx[1][9] = 1, idx[2][9] = 2, kind[1][9] = kind[2][9] = 5;  // row DefMaxY
  EXPECT_EQ(board::CountPairs(idx, kind, 9, 9).amount, 0);
  EXPECT_FALSE(board::CountPairs(idx, kind, 9, 9).found);
}

TEST(PairCount, BoardKeepsTheFirstPairForTheHint) {
  BoardWorld w;
  w.Resume({"B.A", "...", "A.B"});
  MakeCube& b = w.board();
  // Scan order runs along a row first: the B in (1, 1) is the first tile.
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 2);
  EXPECT_EQ(b.enPairHitX1, 1);
  EXPECT_EQ(b.enPairHitY1, 1);
  EXPECT_EQ(b.enPairHitX2, 3);
  EXPECT_EQ(b.enPairHitY2, 3);
  EXPECT_EQ(b.enPairSel1, 2);
  EXPECT_EQ(b.enPairSel2, 2);
}

TEST(PairCount, NoPairClearsTheCellsButKeepsTheKinds) {
  BoardWorld w;
  w.Resume({"AB"});
  MakeCube& b = w.board();
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 0);
  b.enPairSel1 = 9;
  b.enPairSel2 = 9;
  EXPECT_EQ(b.CheckEnPairAmount(), 0);
  EXPECT_EQ(b.enPairHitX1, -1);
  EXPECT_EQ(b.enPairHitY1, -1);
  EXPECT_EQ(b.enPairHitX2, -1);
  EXPECT_EQ(b.enPairHitY2, -1);
  EXPECT_EQ(b.enPairSel1, 9);
  EXPECT_EQ(b.enPairSel2, 9);
}

TEST(Hint, ShowsMarkersOnTheFirstPairAndDropsTheSelection) {
  BoardWorld w;
  w.Resume({"A..A", "B..."});
  MakeCube& b = w.board();
  w.Touch(1, 2);
  ASSERT_EQ(MakeCube::SeledCount, 1);
  const size_t soundsBefore = w.Sounds().size();
  b.SetHint(0);
  ASSERT_TRUE(b.childCubeHint0);
  ASSERT_TRUE(b.childCubeHint1);
  EXPECT_EQ(b.childCubeHint0->position(), b.CellPosition(1, 1));
  EXPECT_EQ(b.childCubeHint1->position(), b.CellPosition(4, 1));
  EXPECT_NEAR(b.childCubeHint0->eulerAngles().x, 270, 1e-3);
  EXPECT_EQ(b.quatAng, pp::Quat(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 1.5f);
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, 0.35f);
  EXPECT_EQ(MakeCube::SeledCount, 0);
  EXPECT_FALSE(b.childCubeMask0->activeSelf());
  const std::vector<std::string> sounds = w.Sounds();
  ASSERT_EQ(sounds.size(), soundsBefore + 1);
  EXPECT_EQ(sounds.back(), "Good");
  EXPECT_FLOAT_EQ(w.engine().sounds().back().volume, 0.7f);
}

TEST(Hint, MarkersGoWhenTheHintTimeFallsBelowZero) {
  BoardWorld w;
  w.Resume({"A..A"});
  MakeCube& b = w.board();
  b.SetHint(0);
  w.Frames(1, 1.0f / 128);
  w.Frames(95);  // 1 / 128 s short of 1.5 s
  EXPECT_GT(MakeCube::ShowHintTime, 0);
  EXPECT_EQ(w.CountLive("MjboxHint"), 2);
  w.Frames(1);
  EXPECT_LT(MakeCube::ShowHintTime, 0);
  EXPECT_EQ(w.CountLive("MjboxHint"), 0);
}

TEST(Hint, MarkersGoWhenTheHintTimeLandsExactlyOnZero) {
  BoardWorld w;
  w.Resume({"A..A"});
  w.board().SetHint(0);
  w.Frames(191, 1.0f / 128);  // 1.5 s is exactly 192 steps of 1/128 s
  EXPECT_EQ(w.CountLive("MjboxHint"), 2);
  w.Frames(1, 1.0f / 128);
  EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 0);
  EXPECT_EQ(w.CountLive("MjboxHint"), 0);
}

TEST(Hint, RefusedWhileTheBoardIsBusyAndSilentWithSoundOff) {
  BoardWorld w;
  w.Resume({"A..A"});
  MakeCube& b = w.board();
  MakeCube::BusyTime = 0.2f;
  b.SetHint(0);
  EXPECT_FALSE(b.childCubeHint0);
  EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 0);
  MakeCube::BusyTime = 0;
  MenuScriptState::SelSoundFlag = false;
  const size_t soundsBefore = w.Sounds().size();
  b.SetHint(0);
  EXPECT_TRUE(b.childCubeHint0);
  EXPECT_EQ(w.Sounds().size(), soundsBefore);
}

TEST(Hint, NewHintReplacesTheOldMarkers) {
  BoardWorld w;
  w.Resume({"A..A"});
  MakeCube& b = w.board();
  b.SetHint(0);
  MakeCube::BusyTime = 0;
  b.SetHint(0);
  w.Frames(1);
  EXPECT_EQ(w.CountLive("MjboxHint"), 2);
}

TEST(Reshuffle, RemovesTheHintAtOnceAndReDealsHalfASecondLater) {
  BoardWorld w;
  w.Resume({"ABCDEFGH", "HGFEDCBA", "ABCDEFGH"});
  w.WaitReady();
  w.Frames(128);  // the face-up wave is over
  MakeCube& b = w.board();
  ASSERT_GE(b.AllObjRotateCount, 1);
  b.SetHint(0);
  w.Frames(23);  // the hint's 0.35 s guard is over
  ASSERT_LE(MakeCube::BusyTime, 0);
  const float hintLeft = MakeCube::ShowHintTime;
  const Grid50 before = MakeCube::childCubeObjIdx;
  b.SetReshuffle(0);
  EXPECT_FLOAT_EQ(MakeCube::RepTime, 0.5f);
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, 1.9f);
  EXPECT_EQ(w.Sounds().back(), "Reshuffle");
  EXPECT_EQ(w.CountLive("MjboxHint"), 0);
  EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, hintLeft);
  EXPECT_EQ(MakeCube::SeledCount, 0);
  // A second request while the first one runs is ignored.
  b.SetReshuffle(0);
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, 1.9f);

  w.Frames(31);
  EXPECT_EQ(MakeCube::childCubeObjIdx, before);
  w.Frames(1);  // RepTime reaches 0: re-deal
  EXPECT_NE(MakeCube::childCubeObjIdx, before);
  EXPECT_FLOAT_EQ(b.MoveTime, 1.5f);
  EXPECT_GT(PlayScriptState::enPairAmounmt, 0);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 8; ++x) EXPECT_NEAR(w.Tile(x, y)->eulerAngles().x, 270, 1e-3);
  // The slide ends without a new face-up wave.
  w.Frames(100);
  for (int j = 0; j < 300; ++j) {
    EXPECT_LE(b.childCubeObjDelayTime[j], 0) << j;
    EXPECT_LE(b.childCubeObjRotateTime[j], 0) << j;
  }
}

// Counts the random draws of the re-deal: the engine's source is re-seeded
// just before the frame, and the value after it is compared with the one that
// follows exactly `draws` draws of the same range.
void ExpectDraws(pp::Engine& engine, int range, int draws, int afterFrame) {
  const int next = engine.RandomRange(1 << 30);
  engine.Seed(4711);
  for (int i = 0; i < draws; ++i) engine.RandomRange(range);
  EXPECT_EQ(engine.RandomRange(1 << 30), next) << "draws after frame " << afterFrame;
}

TEST(ReDeal, MatchThatLeavesNoLinkablePairReDealsOnceWhenThatFindsOne) {
  BoardWorld w;
  // Kind B sits twice, each closed in by tiles of unique kinds.
  w.Resume({"........", "..D.....", ".EBF....", "..G.....", ".....H..", "....IBJ.", ".....K..",
            "AA......"});
  w.WaitReady();
  w.Frames(64);
  w.Touch(1, 8);
  w.Touch(2, 8);
  ASSERT_EQ(PlayScriptState::CardAmount, 10);
  w.Frames(1);  // the count 0.01 s after the match
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 0);
  EXPECT_FLOAT_EQ(MakeCube::RepTime, 1.0f - 1.0f / 64);
  EXPECT_GT(MakeCube::BusyTime, 1.4f);
  w.Frames(62);
  const Grid50 before = MakeCube::childCubeObjIdx;
  w.engine().Seed(4711);
  w.Frames(1);  // 1.0 s after the count
  EXPECT_NE(MakeCube::childCubeObjIdx, before);
  EXPECT_GT(PlayScriptState::enPairAmounmt, 0);
  ExpectDraws(w.engine(), 10, 1000, 64);
}

TEST(ReDeal, TenFailedAttemptsLeaveTheBoardAndTryNoMore) {
  BoardWorld w;
  w.Resume({"AAB.C"});
  w.WaitReady();
  w.Frames(64);
  w.Touch(1, 1);
  w.Touch(2, 1);
  w.Frames(63);
  w.engine().Seed(4711);
  w.Frames(1);
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 0);
  ExpectDraws(w.engine(), 2, 10 * 1000, 64);
  // Nothing is tried again by itself.
  w.engine().Seed(4711);
  w.Frames(200);
  EXPECT_LE(MakeCube::RepTime, 0);
  ExpectDraws(w.engine(), 2, 0, 264);
}

// A board rebuilt without a linkable pair is dealt again at once, face down,
// over the same cells, until a pair links (at most ten times); it then turns
// face up as any deal does. A board without two tiles of one kind is left.
TEST(ReDeal, ABoardRebuiltWithoutALinkablePairIsDealtAgainFaceDown) {
  {
    BoardWorld unique;
    unique.Resume({"AB", "CD"});
    EXPECT_EQ(PlayScriptState::enPairAmounmt, 0);
    EXPECT_EQ(MakeCube::childCubeObjType[1][1], BoardWorld::KindOf('A'));
    EXPECT_EQ(MakeCube::childCubeObjType[2][2], BoardWorld::KindOf('D'));
  }
  BoardWorld w;
  w.Resume({"AB", "BA"});  // each kind on a diagonal: nothing links
  EXPECT_GT(PlayScriptState::enPairAmounmt, 0);
  int occupied = 0;
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
    occupied += MakeCube::childCubeObjIdx[x][y] > 0;
    ASSERT_NE(w.Tile(x, y), nullptr);
    EXPECT_NEAR(w.Tile(x, y)->eulerAngles().x, 90, 0.01);
  }
  EXPECT_EQ(occupied, 4);
  EXPECT_NE(MakeCube::childCubeObjType[1][1], MakeCube::childCubeObjType[2][2]);
  w.WaitReady();
  EXPECT_TRUE(PlayScriptState::ReadyRunFlag);
}

}  // namespace
