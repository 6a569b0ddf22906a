// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Touches on tiles: reading the cell from a name, selections, penalties and
// matches with their line, sound, score, effects and shifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_world.hpp"

namespace {

using board_test::BoardWorld;

// Records the link-line messages the board sends to "Scripts", in order.
class LineRecorder : public pp::Behaviour {
 public:
  // The point messages leave seconds at 0 and StartLine leaves pos at zero, so a test reads only
  // the field that belongs to the name.
  struct Entry {
    std::string name;
    pp::Vec3 pos{0, 0, 0};
    float seconds = 0;
  };
  std::vector<Entry> got;
  void Line0(pp::Vec3 v) { got.push_back({"SetLine0", v}); }
  void Line1(pp::Vec3 v) { got.push_back({"SetLine1", v}); }
  void Line2(pp::Vec3 v) { got.push_back({"SetLine2", v}); }
  void Line3(pp::Vec3 v) { got.push_back({"SetLine3", v}); }
  void StartLine(float s) { got.push_back({"StartLine", {0, 0, 0}, s}); }
  // Binds the board's message names to the handlers above; the recorder must sit on the "Scripts"
  // object to receive them.
  std::span<const pp::MessageEntry> Messages() const override {
    static constexpr pp::MessageEntry kTable[] = {
        pp::Handle<&LineRecorder::Line0>(board_names::kSetLine[0]),
        pp::Handle<&LineRecorder::Line1>(board_names::kSetLine[1]),
        pp::Handle<&LineRecorder::Line2>(board_names::kSetLine[2]),
        pp::Handle<&LineRecorder::Line3>(board_names::kSetLine[3]),
        pp::Handle<&LineRecorder::StartLine>(board_names::kStartLine)};
    return kTable;
  }
};

// A board that has finished dealing, so touches are taken.
void Ready(BoardWorld& w, const board_test::Grid& layout, int stage = 0) {
  w.Resume(layout, 0, stage);
  w.WaitReady();
  // 128 frames of 1/64 s are 2 s, enough for the tiles to finish turning face up.
  w.Frames(128);
}

// x and y count only when tile is true; a refused name is checked against the marker value
// instead.
struct NameCase {
  const char* name;
  bool tile;
  int x = 0, y = 0;
};

// The accepted names show that text after the row number is ignored and that a third column digit
// is dropped, so 123 reads as 12. The refused ones have a missing or non-numeric part, or a cell
// just past the limits: column 14 or row 21.
const NameCase kNames[] = {
    {"MJ:17:3:2", true, 3, 2},
    {"MJ:1:12:10", true, 12, 10},
    {"MJ:9:13:20", true, 13, 20},
    {"MJ:1:3:4x", true, 3, 4},
    {"MJ:1:123:4", true, 12, 4},
    {"MJ:1:2:", false},
    {"MJ:1:2", false},
    {"MJMask0", false},
    {"Scripts", false},
    {"", false},
    {"MJ:1::2", false},
    {"MJ:1:2:x", false},
    {"MJ:1:14:2", false},
    {"MJ:1:3:21", false},
    {"MJ:1:99:99", false},
    {"MJ:1:-1:2", false},
};

TEST(Selection, CellIsReadFromTheTileNameOnly) {
  BoardWorld w(700, 1000);
  MakeCube& b = w.board();
  b.SetLevel(1);  // 12 x 11: columns up to the ring at 13, rows up to 20
  for (const NameCase& c : kNames) {
    // 77 is larger than any expected coordinate, so finding it afterwards proves that a refused
    // name wrote neither field.
    b.TouchLocXR = b.TouchLocYR = 77;
    EXPECT_EQ(b.GetTouchedIndexXY(c.name), c.tile) << c.name;
    EXPECT_EQ(b.TouchLocXR, c.tile ? c.x : 77) << c.name;
    EXPECT_EQ(b.TouchLocYR, c.tile ? c.y : 77) << c.name;
  }
}

TEST(Selection, FirstTouchSelectsAndASecondOfAnotherKindCostsASecond) {
  BoardWorld w;
  Ready(w, {"AB"});
  MakeCube& b = w.board();
  // Starting from 10 tells a penalty, which adds to the run time, from a plain reset.
  MenuScriptState::CurrentRunTime = 10;
  const size_t sounds = w.Sounds().size();
  w.Touch(1, 1);
  EXPECT_EQ(MakeCube::SeledCount, 1);
  EXPECT_EQ(b.SeledName0, w.Tile(1, 1)->name());
  EXPECT_EQ(b.SeledPos0, w.Tile(1, 1)->position());
  EXPECT_EQ(b.TouchLocX0, 1);
  EXPECT_EQ(b.TouchLocY0, 1);
  EXPECT_TRUE(b.childCubeMask0->activeSelf());
  EXPECT_EQ(b.childCubeMask0->position(), w.Tile(1, 1)->position());
  EXPECT_FALSE(b.childCubeMask1->activeSelf());
  ASSERT_EQ(w.Sounds().size(), sounds + 1);
  EXPECT_EQ(w.Sounds().back(), "Select");

  w.Touch(1, 1);  // the same tile again: nothing
  EXPECT_EQ(w.Sounds().size(), sounds + 1);
  EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 10);

  w.Touch(2, 1);  // another kind: penalty, and it becomes the selection
  EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 11);
  EXPECT_EQ(MakeCube::SeledCount, 1);
  EXPECT_EQ(b.SeledName0, w.Tile(2, 1)->name());
  EXPECT_EQ(b.childCubeMask0->position(), w.Tile(2, 1)->position());
  EXPECT_EQ(w.Sounds().size(), sounds + 2);

  // Both tiles flash red for a moment: a red frame over each, gone a third
  // of a second later.
  auto flashes = [&] {
    // Positions are collected in the order the world visits its objects, and the check below
    // compares that order too: first the old selection, then the tile touched last.
    std::vector<pp::Vec3> at;
    w.world().ForEach([&](pp::GameObject& o) {
      // An object already asked to be destroyed can still be visited until the frame removes it,
      // so it is left out.
      if (o.name() != board_names::kMismatchFlash || o.destroyRequested()) return;
      const auto* mr = o.GetComponent<pp::MeshRenderer>();
      EXPECT_EQ(mr->kind.shape, pp::MeshKind::Shape::Halo);
      EXPECT_GT(mr->materials[0].color.r, 0.8f);
      EXPECT_LT(mr->materials[0].color.g, 0.3f);
      at.push_back(o.position());
    });
    return at;
  };
  EXPECT_EQ(flashes(), (std::vector<pp::Vec3>{w.Tile(1, 1)->position(), w.Tile(2, 1)->position()}));
  // 8 frames are 0.125 s, with both flashes still up; 24 more make 0.5 s, past their end.
  w.Frames(8);
  EXPECT_EQ(flashes().size(), 2u);
  w.Frames(24);
  EXPECT_TRUE(flashes().empty());
}

TEST(Selection, SameKindWithoutALinkCostsASecond) {
  BoardWorld w;
  // The A in (2, 2) has C, E, F and H on its four sides, so no walk can leave it. The kinds are
  // equal, which leaves the missing link as the only reason for the penalty.
  Ready(w, {"BCD", "EAF", "GHI", "JAK"});  // the lower A is closed in
  MakeCube& b = w.board();
  w.Touch(2, 2);
  w.Touch(2, 4);
  EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 1);
  EXPECT_EQ(MakeCube::SeledCount, 1);
  EXPECT_EQ(b.SeledName0, w.Tile(2, 4)->name());
  // All 12 tiles stay, and the tile touched second has become the selection.
  EXPECT_EQ(PlayScriptState::CardAmount, 12);
}

TEST(Selection, SideBySideMatchDrawsTheLineFromTileToTile) {
  BoardWorld w;
  Ready(w, {"AA.B", "...B"});
  // Added after the deal, so the five entries below come from this match alone.
  auto& rec = w.scripts().AddComponent<LineRecorder>();
  // The positions are read before the touches, because the match empties both cells.
  const pp::Vec3 p0 = w.Tile(1, 1)->position(), p1 = w.Tile(2, 1)->position();
  w.Touch(1, 1);
  w.Touch(2, 1);
  ASSERT_EQ(rec.got.size(), 5u);
  const char* names[] = {"SetLine0", "SetLine1", "SetLine2", "SetLine3", "StartLine"};
  // A link without inner points repeats its ends: the first two points are the first tile, the
  // last two the second.
  const pp::Vec3 points[] = {p0, p0, p1, p1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rec.got[i].name, names[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.got[i].pos, points[i]) << i;
  EXPECT_FLOAT_EQ(rec.got[4].seconds, 0.4f);
  EXPECT_EQ(w.board().TrackPosCount, 0);
  // The link line itself took them.
  EXPECT_EQ(w.line().v1, p0);
  EXPECT_EQ(w.line().v2, p1);
  EXPECT_FLOAT_EQ(w.line().DrawLineTime0, 0.4f);
  // Drawn, the whole line lies on strip 1; strips 0 and 2 have no length.
  w.Frames(1);
  auto strip = [&](int k) -> const pp::LineRenderer& {
    return *w.world().Find("DrawLine" + std::to_string(k))->GetComponent<pp::LineRenderer>();
  };
  EXPECT_EQ(strip(0).positions, (std::vector<pp::Vec3>{p0, p0}));
  EXPECT_EQ(strip(1).positions, (std::vector<pp::Vec3>{p0, p1}));
  EXPECT_EQ(strip(2).positions, (std::vector<pp::Vec3>{p1, p1}));
}

TEST(Selection, LinkWithCornersDrawsThroughTheInnerPoints) {
  BoardWorld w;
  Ready(w, {"A...", "....", "..A.", "BB.."});
  auto& rec = w.scripts().AddComponent<LineRecorder>();
  MakeCube& b = w.board();
  w.Touch(1, 1);
  w.Touch(3, 3);
  ASSERT_EQ(rec.got.size(), 5u);
  // The walk from (1, 1) tries P = (2, 1) first; from (3, 3) the -x walk meets column 2 at Q = (2,
  // 3), and (2, 2) between them is empty.
  EXPECT_EQ(rec.got[1].pos, b.CellPosition(2, 1));
  EXPECT_EQ(rec.got[2].pos, b.CellPosition(2, 3));
  EXPECT_EQ(rec.got[3].pos, b.SeledPos1);
}

// interval is the time since the last match, points the score added, timeBack the seconds taken
// off the run time.
struct ScoreCase {
  float interval;
  int points;
  float timeBack;
};

const ScoreCase kScores[] = {{0.0f, 100, 0.5f}, {0.2f, 100, 0.5f}, {0.3f, 50, 0.5f},
                             {0.49f, 50, 0.5f}, {0.5f, 20, 0},     {0.7f, 20, 0},
                             {0.99f, 20, 0},    {1.0f, 10, 0},     {30.0f, 10, 0}};

TEST(Selection, QuickMatchesScoreMoreAndGiveTimeBack) {
  for (const ScoreCase& c : kScores) {
    SCOPED_TRACE(c.interval);
    BoardWorld w;
    Ready(w, {"AA.B", "...B"});
    // Values other than zero show that a match adds to both scores: for 0.3 s they go to 55 and
    // 1050, and the run time to 9.5.
    MenuScriptState::CurrentScore = 5;
    MenuScriptState::CurrentTotalScore = 1000;
    MenuScriptState::CurrentRunTime = 10;
    w.board().PairIntervalTime = c.interval;
    w.Touch(1, 1);
    w.Touch(2, 1);
    EXPECT_EQ(MenuScriptState::CurrentScore, 5 + c.points);
    EXPECT_EQ(MenuScriptState::CurrentTotalScore, 1000 + c.points);
    EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 10 - c.timeBack);
    // The match restarts the interval, so the next pair is timed from here.
    EXPECT_FLOAT_EQ(w.board().PairIntervalTime, 0);
  }
}

TEST(Selection, MatchEmptiesBothCellsAndSchedulesTheCount) {
  BoardWorld w;
  Ready(w, {"AA.B", "...B"}, 5);
  MakeCube& b = w.board();
  const pp::Vec3 p0 = w.Tile(1, 1)->position(), p1 = w.Tile(2, 1)->position();
  // The tile indexes must be saved now, since both cells hold -1 after the match while
  // childCubeObj is still looked up by index.
  const int j0 = MakeCube::childCubeObjIdx[1][1], j1 = MakeCube::childCubeObjIdx[2][1];
  w.Touch(1, 1);
  w.Touch(2, 1);
  EXPECT_EQ(w.Sounds().back(), "Paired");
  EXPECT_EQ(PlayScriptState::CardAmount, 2);
  for (int x : {1, 2}) {
    EXPECT_EQ(MakeCube::childCubeObjIdx[x][1], -1);
    EXPECT_EQ(MakeCube::childCubeObjType[x][1], 0);
  }
  // The object is only marked here; its handle reads as empty after the next frame.
  EXPECT_TRUE(MakeCube::childCubeObj[j0]->destroyRequested());
  EXPECT_EQ(MakeCube::SeledCount, 0);
  EXPECT_FALSE(b.childCubeMask0->activeSelf());
  EXPECT_FLOAT_EQ(MakeCube::BusyTime, 0.1f);
  // One frame of 1/64 s, about 0.016 s, outlasts this delay, so the count runs in the very next
  // frame.
  EXPECT_FLOAT_EQ(b.StartCheckEnPairAmountTime, 0.01f);
  EXPECT_EQ(b.MoveType, 0);  // stage 5 of a run: 5 mod 5, no shift
  ASSERT_TRUE(b.SeledExp);
  ASSERT_TRUE(b.SeledExp1);
  EXPECT_EQ(b.SeledExp->position(), p0 + pp::Vec3(0, b.MasterStepZ * 0.5f, 0));
  EXPECT_EQ(b.SeledExp1->position(), p1 + pp::Vec3(0, b.MasterStepZ * 0.5f, 0));
  EXPECT_EQ(b.SeledExp->name(), "BSel_skillAttack");

  w.Frames(1);
  EXPECT_FALSE(MakeCube::childCubeObj[j0]);
  EXPECT_FALSE(MakeCube::childCubeObj[j1]);
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 1);  // the two B tiles, counted 0.01 s later
  // With the frame above this makes 8 frames, 0.125 s, so the second pair is not refused as busy.
  w.Frames(7);                                   // the 0.1 s guard is over
  w.Touch(4, 1);
  w.Touch(4, 2);
  w.Frames(1);
  EXPECT_EQ(w.CountLive("BSel_skillAttack"), 2);  // the new effects replaced the old ones
}

TEST(Selection, LastPairEndsTheStageWithoutAShift) {
  BoardWorld w;
  Ready(w, {"A", "A"}, 1);
  MakeCube& b = w.board();
  // Set by hand so that the 0 expected below must come from the match itself.
  PlayScriptState::enPairAmounmt = 1;
  w.Touch(1, 1);
  w.Touch(1, 2);
  EXPECT_EQ(PlayScriptState::CardAmount, 0);
  EXPECT_EQ(PlayScriptState::FinalFlag, 1);
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 0);
  EXPECT_EQ(b.MoveType, 4);  // never set: no shift stage was applied
  // With no tiles left no count is scheduled, and so no re-deal can follow from it.
  EXPECT_FLOAT_EQ(b.StartCheckEnPairAmountTime, 0);
  EXPECT_LE(b.MoveTime, 0);
}

TEST(Selection, DownStageShiftsTheUpperEmptiedCellFirst) {
  BoardWorld w;
  Ready(w, {"..B", "..A", "..C", "..D", "..A", "..E", "..F", "..G"}, 1);
  MakeCube& b = w.board();
  // Remembers the tile E by its index, which has to travel with it through both shifts.
  const int e = MakeCube::childCubeObjIdx[3][6];
  w.Touch(3, 2);
  w.Touch(3, 5);
  // The two A tiles link through the empty column 2, leaving six tiles in column 3.
  ASSERT_EQ(PlayScriptState::CardAmount, 6);
  EXPECT_EQ(b.MoveType, 1);
  // Indexed by row, so entry 0 is unused. E goes from row 6 to 5 as the upper gap closes and to 4
  // as the lower one does.
  const int want[] = {0, 2, 3, 4, 5, 6, 7, 0, 0};  // B C D E F G, then two empty cells
  for (int y = 1; y <= 8; ++y) EXPECT_EQ(MakeCube::childCubeObjType[3][y], want[y]) << y;
  EXPECT_EQ(MakeCube::childCubeObjIdx[3][4], e);  // E came down two cells
  // Touches read the cell from the name, so a shifted tile must be renamed or it would answer for
  // its old cell.
  EXPECT_EQ(MakeCube::childCubeObj[e]->name(), "MJ:" + std::to_string(e) + ":3:4");
}

TEST(Selection, SelectionLeftFromAnEarlierSceneCostsASecond) {
  BoardWorld w;
  Ready(w, {"AB"});
  // The count is static and outlives a board, while the names of the new board hold no selected
  // tile. The first touch is therefore taken as a second one that does not match.
  MakeCube::SeledCount = 1;  // as a stage left with a tile selected leaves it
  w.Touch(1, 1);
  EXPECT_FLOAT_EQ(MenuScriptState::CurrentRunTime, 1);
  EXPECT_EQ(MakeCube::SeledCount, 1);
  EXPECT_EQ(w.board().SeledName0, w.Tile(1, 1)->name());
}

TEST(Selection, BusyBoardIgnoresTouchesAndKeepsTheHint) {
  // Either guard alone must refuse the touch, so each gets a fresh board with the other left as
  // dealing ended.
  for (float* guard : {&MakeCube::BusyTime, &MakeCube::RepTime}) {
    BoardWorld w;
    Ready(w, {"AB"});
    MakeCube::ShowHintTime = 1.0f;
    *guard = 0.05f;
    w.Touch(1, 1);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    // A refused touch returns before the hint is shortened.
    EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 1.0f);
  }
}

TEST(Selection, TouchesOfOtherObjectsSelectNothingButEndAShownHint) {
  BoardWorld w;
  Ready(w, {"AB"});
  w.world().CreateObject("MJ:1:40:40");  // a name of the tile form, off the board
  w.world().CreateObject("MJ:1:2:");
  for (const char* name : {"MJMask0", "MJ:99:3:3", "MJ:1:40:40", "MJ:1:2:", "Main Camera"}) {
    // Set again for each name, since the touch before has cut it to 0.05 s.
    MakeCube::ShowHintTime = 1.0f;
    w.TouchName(name);
    EXPECT_EQ(MakeCube::SeledCount, 0) << name;
    // The hint is shortened rather than removed at once: 0.05 s runs out within four frames of
    // 1/64 s.
    EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 0.05f) << name;
  }
  MakeCube::ShowHintTime = 0.08f;  // a hint about to end is left alone
  w.Touch(1, 1);
  EXPECT_FLOAT_EQ(MakeCube::ShowHintTime, 0.08f);
  EXPECT_EQ(MakeCube::SeledCount, 1);
}

}  // namespace
