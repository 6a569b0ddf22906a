// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Gravity shifts: the line beyond an emptied cell moves one cell towards it,
// and the moved tiles slide there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_world.hpp"

namespace {

using board_test::BoardWorld;
using board_test::Grid;

// The direction the tiles move in. Row 1 is the lowest, so kDown brings tiles from higher rows to
// lower ones, and kRight brings them from lower columns to higher ones.
enum Dir { kDown, kUp, kLeft, kRight };
// One shift request; x and y name the emptied cell that the line closes up on.
struct Call {
  Dir dir;
  int x, y;
};

// One board before and after a list of shifts. In both drawings a dot, a short row or an absent
// row means empty cells.
struct ShiftCase {
  const char* name;
  Grid before;  // rows from row 1 upwards
  std::vector<std::pair<int, int>> removed;
  std::vector<Call> calls;  // in the order a match makes them
  Grid after;
  bool moved;  // a tile moved, so the slide and the guard were set
};

// With two gaps in one line, the gap farther along the tiles' way in is closed first. For rows 2
// and 5 of ABCDEFGH, shifting at 5 gives A.CDFGH. and then at 2 gives ACDFGH.. as expected.
// Starting at row 2 would bring F down to row 5, and the second shift would overwrite it with G.
const ShiftCase kCases[] = {
    {"down: removing from the top row takes the ring's emptiness",
     {".A", ".B", ".C", ".D", ".E", ".F", ".G", ".H"},
     {{2, 8}},
     {{kDown, 2, 8}},
     {".A", ".B", ".C", ".D", ".E", ".F", ".G", ".."},
     false},
    {"down: rows 2 and 5 of a column, the upper first",
     {"A", "B", "C", "D", "E", "F", "G", "H"},
     {{1, 2}, {1, 5}},
     {{kDown, 1, 5}, {kDown, 1, 2}},
     {"A", "C", "D", "F", "G", "H", ".", "."},
     true},
    {"down: an empty cell above moves down like a tile",
     {"A", "B", ".", "C", "D"},
     {{1, 2}},
     {{kDown, 1, 2}},
     {"A", ".", "C", "D", "."},
     true},
    {"down: one row, two columns",
     {"AB", "CD", "EF"},
     {{1, 2}, {2, 2}},
     {{kDown, 1, 2}, {kDown, 2, 2}},
     {"AB", "EF", ".."},
     true},
    {"up: rows 3 and 6, the lower first",
     {"A", "B", "C", "D", "E", "F", "G", "H"},
     {{1, 3}, {1, 6}},
     {{kUp, 1, 3}, {kUp, 1, 6}},
     {".", ".", "A", "B", "D", "E", "G", "H"},
     true},
    {"up: removing from row 1 takes the ring's emptiness",
     {"A", "B"},
     {{1, 1}},
     {{kUp, 1, 1}},
     {".", "B"},
     false},
    {"left: adjacent columns 3 and 4, the right one first",
     {"ABCDEFGH"},
     {{3, 1}, {4, 1}},
     {{kLeft, 4, 1}, {kLeft, 3, 1}},
     {"ABEFGH.."},
     true},
    {"right: columns 2 and 6, the left one first",
     {"ABCDEFGH"},
     {{2, 1}, {6, 1}},
     {{kRight, 2, 1}, {kRight, 6, 1}},
     {"..ACDEGH"},
     true},
    {"right: one column, two rows",
     {"AB", "CD"},
     {{2, 1}, {2, 2}},
     {{kRight, 2, 2}, {kRight, 2, 1}},
     {".A", ".C"},
     true},
    {"up below row 1 and right from column 0 do nothing",
     {"AB"},
     {},
     {{kUp, 1, 0}, {kRight, 0, 1}},
     {"AB"},
     false},
};

// Turns a table row into the matching call, so one test body serves all four directions.
void Apply(MakeCube& b, const Call& c) {
  switch (c.dir) {
    case kDown:
      b.ShiftDownLineStartup(c.x, c.y);
      break;
    case kUp:
      b.ShiftUpLineStartup(c.x, c.y);
      break;
    case kLeft:
      b.ShiftLeftLineStartup(c.x, c.y);
      break;
    case kRight:
      b.ShiftRightLineStartup(c.x, c.y);
      break;
  }
}

TEST(Gravity, EveryDirectionMovesTheLineBeyondTheGapByOneCell) {
  for (const ShiftCase& c : kCases) {
    SCOPED_TRACE(c.name);
    BoardWorld w;
    w.Resume(c.before);
    MakeCube& b = w.board();
    // Cleared after the board is built, so the values checked at the end can come only from the
    // shifts.
    b.MoveTime = b.MoveSpeed = MakeCube::BusyTime = 0;
    for (auto [x, y] : c.removed) {
      // Empties the cell in both grids by hand, index -1 and kind 0. No match runs, so the shifts
      // are tested without scoring or pair search.
      MakeCube::childCubeObjIdx[x][y] = -1;
      MakeCube::childCubeObjType[x][y] = 0;
    }
    for (const Call& call : c.calls) Apply(b, call);
    for (int y = 1; y <= 8; ++y) {
      for (int x = 1; x <= 8; ++x) {
        const std::string row = y <= static_cast<int>(c.after.size()) ? c.after[y - 1] : "";
        // Cells outside the drawing count as empty, so all 64 cells are compared and a stray tile
        // anywhere fails the case.
        const char want = x <= static_cast<int>(row.size()) ? row[x - 1] : '.';
        EXPECT_EQ(MakeCube::childCubeObjType[x][y], BoardWorld::KindOf(want)) << x << "," << y;
        // An empty cell may hold 0 or -1, so the test asks only whether the index is above 0.
        EXPECT_EQ(MakeCube::childCubeObjIdx[x][y] > 0, want != '.') << x << "," << y;
        if (want != '.') {
          // A moved tile has to be renamed as well, since its name carries the cell.
          EXPECT_EQ(w.Tile(x, y)->name(), "MJ:" + std::to_string(MakeCube::childCubeObjIdx[x][y]) +
                                              ":" + std::to_string(x) + ":" + std::to_string(y));
        }
      }
    }
    // A shift that moves no tile must leave all three values at 0. Otherwise the slide step runs
    // 0.5 s, speed 4 means the way is covered in 1/4 s, and touches are held off for 0.3 s.
    EXPECT_FLOAT_EQ(b.MoveTime, c.moved ? 0.5f : 0);
    EXPECT_FLOAT_EQ(b.MoveSpeed, c.moved ? 4.0f : 0);
    EXPECT_FLOAT_EQ(MakeCube::BusyTime, c.moved ? 0.3f : 0);
  }
}

// The last cell of the line takes whatever the ring cell beyond it holds: 0 on
// a dealt board, -1 on a rebuilt one (the rebuild marks every empty cell of
// rows 1 to 20, the ring row among them).
TEST(Gravity, LastCellOfAShiftedColumnTakesTheRingCell) {
  for (bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt ? "rebuilt" : "dealt");
    BoardWorld w;
    if (rebuilt)
      w.Resume({"A", "B", "C", "D", "E", "F", "G", "H"});
    else
      w.Deal();
    // The top tile's index, which should arrive in row 7 when the column closes up on row 1.
    const int top = MakeCube::childCubeObjIdx[1][8];
    MakeCube::childCubeObjIdx[1][1] = -1;
    MakeCube::childCubeObjType[1][1] = 0;
    w.board().ShiftDownLineStartup(1, 1);
    EXPECT_EQ(MakeCube::childCubeObjIdx[1][7], top);
    // Row 8 has no tile above it, so it copies row 9 of the ring, and the empty marker depends on
    // how the board was built. Code that looks for empty cells must accept both 0 and -1.
    EXPECT_EQ(MakeCube::childCubeObjIdx[1][8], rebuilt ? -1 : 0);
    EXPECT_EQ(MakeCube::childCubeObjType[1][8], 0);
    EXPECT_EQ(MakeCube::childCubeObjIdx[1][9], rebuilt ? -1 : 0);  // the ring itself stays
  }
}

// Rows 2 and 5 are emptied under C and F. C drops one cell, from row 3 to 2, while F drops two,
// from 6 to 5 and then to 4. Both must arrive together.
TEST(Gravity, TilesSlideOneOrTwoCellsInAQuarterSecond) {
  BoardWorld w;
  w.Resume({"A", "B", "C", "D", "E", "F"});
  w.WaitReady();
  // Lets the deal's own slide and turning finish, so that the start positions are at rest.
  w.Frames(128);
  MakeCube& b = w.board();
  const int c = MakeCube::childCubeObjIdx[1][3], f = MakeCube::childCubeObjIdx[1][6];
  const pp::Vec3 cFrom = MakeCube::childCubeObj[c]->position();
  for (int y : {2, 5}) {
    MakeCube::childCubeObjIdx[1][y] = -1;
    MakeCube::childCubeObjType[1][y] = 0;
  }
  // The upper gap goes first, and the second call moves F again before any frame has run.
  b.ShiftDownLineStartup(1, 5);
  b.ShiftDownLineStartup(1, 2);
  EXPECT_EQ(b.childCubeObjOrgPos[c], cFrom);
  EXPECT_EQ(b.childCubeObjNewPos[c], b.CellPosition(1, 2));
  EXPECT_EQ(b.childCubeObjNewPos[f], b.CellPosition(1, 4));
  // The two shifts add up to one slide: F keeps its start in row 6, its target becomes row 4, and
  // the distance is two row steps.
  EXPECT_FLOAT_EQ(b.childCubeObjDistance[f], 2 * b.MasterStepY);
  EXPECT_EQ(MakeCube::childCubeObj[f]->position(), b.CellPosition(1, 6));  // nothing moved yet
  w.Frames(8);                                                             // halfway
  // 8 frames of 1/64 s are half of the 0.25 s, so F is halfway between rows 6 and 4, at the height
  // of row 5. Rows run along the z axis.
  EXPECT_NEAR(MakeCube::childCubeObj[f]->position().z, b.CaleLocPointY(5), 1e-4);
  w.Frames(8);  // 0.25 s
  EXPECT_NEAR(MakeCube::childCubeObj[f]->position().z, b.CaleLocPointY(4), 1e-4);
  EXPECT_NEAR(MakeCube::childCubeObj[c]->position().z, b.CaleLocPointY(2), 1e-4);
  EXPECT_GT(b.MoveTime, 0);  // the slide step runs for 0.5 s, the tiles stay put
  w.Frames(16);
  EXPECT_LE(b.MoveTime, 0);
  EXPECT_NEAR(MakeCube::childCubeObj[f]->position().z, b.CaleLocPointY(4), 1e-4);
}

}  // namespace
