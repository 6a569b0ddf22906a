// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The named cases of the link search: the result and the two inner points
// its fixed order reports, and what CaleMatch keeps of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_world.hpp"
#include "board/link_rule.hpp"

namespace {

using board::Cell;

// A board picture, rows from row 1 upwards, columns from 1: '#' a tile in the
// way, 'F' and 'T' the two tiles, '.' empty. The ring around it is empty.
struct Picture {
  std::vector<std::string> rows;
  board::CellGrid idx{};
  Cell f{-1, -1}, t{-1, -1};
  int maxX = 0, maxY = 0;
};

Picture Parse(const std::vector<std::string>& rows) {
  Picture p{rows};
  p.maxY = static_cast<int>(rows.size()) + 1;
  for (size_t r = 0; r < rows.size(); ++r) {
    p.maxX = std::max(p.maxX, static_cast<int>(rows[r].size()) + 1);
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int x = static_cast<int>(c) + 1, y = static_cast<int>(r) + 1;
      const char ch = rows[r][c];
      if (ch == '.') continue;
      p.idx[x][y] = 1;
      if (ch == 'F') p.f = {x, y};
      if (ch == 'T') p.t = {x, y};
    }
  }
  return p;
}

struct LinkCase {
  const char* name;
  std::vector<std::string> rows;  // from row 1 upwards
  int code;
  bool points;
  Cell p, q;
};

const LinkCase kCases[] = {
    {"side by side in a row", {"####", "#FT#", "####"}, 2, false, {}, {}},
    {"side by side in a column", {"###", "#T#", "#F#", "###"}, 2, false, {}, {}},
    {"diagonal neighbours are not side by side",
     {"####", "##T#", "#F##", "####"},
     0,
     false,
     {},
     {}},
    {"straight row: the cell next to F",
     {"#######", "#F...T#", "#######"},
     1,
     true,
     {3, 2},
     {3, 2}},
    {"straight row with T on the -x side",
     {"#######", "#T...F#", "#######"},
     1,
     true,
     {5, 2},
     {5, 2}},
    {"column: U round the nearest clear column on the +x side",
     {"......", "..F...", "...##.", "..T...", "......"},
     1,
     true,
     {6, 2},
     {6, 4}},
    {"column: the -x side when +x is closed",
     {"........", "..F#....", "........", "..T#....", "........"},
     1,
     true,
     {2, 2},
     {2, 4}},
    {"column: straight when both sides are closed",
     {"#####", "#T#", "#.#", "#F#", "#####"},
     1,
     true,
     {2, 3},
     {2, 3}},
    {"outermost row: through the ring", {"#######", "#######", "#F###T#"}, 1, true, {2, 4}, {6, 4}},
    {"three turns are refused", {"#####", "#F.##", "##..#", "###T#", "#####"}, 0, false, {}, {}},
    {"(2, 2) to (5, 4): two turns through the first P beat one turn later",
     {"........", ".F......", "........", "....T...", "........"},
     1,
     true,
     {3, 2},
     {3, 4}},
    {"no segment passes over F",
     {"##..T", "##.##", "##F##", "##.##", "#####"},
     1,
     true,
     {3, 2},
     {3, 1}},
};

TEST(LinkSearch, NamedCasesGiveTheirResultAndInnerPoints) {
  for (const LinkCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Picture pic = Parse(c.rows);
    ASSERT_NE(pic.f.x, -1);
    ASSERT_NE(pic.t.x, -1);
    const board::LinkResult r = board::FindLink(pic.idx, pic.maxX, pic.maxY, pic.f, pic.t);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.hasInnerPoints, c.points);
    if (c.points) {
      EXPECT_EQ(r.p, c.p);
      EXPECT_EQ(r.q, c.q);
    }
    const board::EmptyCells cells(pic.idx, pic.maxX, pic.maxY);
    EXPECT_EQ(cells.Linked(pic.f, pic.t), c.code > 0);
  }
}

// The walks stop at the ring: a path that needs the column beyond it does
// not exist, although the grid has room there.
TEST(LinkSearch, PathBeyondTheRingIsRefused) {
  Picture pic = Parse({"####", "###F", "####", "####", "###T", "####"});
  pic.idx[5][4] = 1;  // closes the ring column between the two
  EXPECT_EQ(board::FindLink(pic.idx, pic.maxX, pic.maxY, pic.f, pic.t).code, 0);
  EXPECT_EQ(board::FindLink(pic.idx, pic.maxX + 1, pic.maxY, pic.f, pic.t).code, 1);
}

TEST(LinkSearch, CaleMatchKeepsTheInnerPointsOfTheLastLink) {
  board_test::BoardWorld w;
  w.Resume({"........", ".A......", "........", "....A...", "...BB..."});
  MakeCube& b = w.board();
  // F = (2, 2), T = (5, 4): arguments y, x of T before y, x of F.
  EXPECT_EQ(b.CaleMatch(4, 5, 2, 2), 1);
  EXPECT_EQ(b.TrackPosCount, 2);
  EXPECT_EQ(b.TrackPos0, b.CellPosition(3, 2));
  EXPECT_EQ(b.TrackPos1, b.CellPosition(3, 4));
  // Side by side: no inner points, the count drops to 0 and the old points stay.
  EXPECT_EQ(b.CaleMatch(5, 5, 5, 4), 2);
  EXPECT_EQ(b.TrackPosCount, 0);
  EXPECT_EQ(b.TrackPos0, b.CellPosition(3, 2));
  // A cell outside the grid is no link.
  EXPECT_EQ(b.CaleMatch(4, 5, 2, 60), 0);
}

TEST(LinkSearch, SegmentChecksIncludeBothEndsAndStoreThePoints) {
  board_test::BoardWorld w;
  w.Resume({"A...", "....", "A..."});
  MakeCube& b = w.board();
  EXPECT_FALSE(b.CheckSamedLineX(3, 1, 1, 1));  // column 1 holds both tiles
  EXPECT_TRUE(b.CheckSamedLineX(3, 2, 1, 2));
  EXPECT_EQ(b.TrackPos0, b.CellPosition(2, 1));
  EXPECT_EQ(b.TrackPos1, b.CellPosition(2, 3));
  EXPECT_FALSE(b.CheckSamedLineY(1, 3, 1, 1));  // starts on the tile at (1, 1)
  EXPECT_TRUE(b.CheckSamedLineY(2, 4, 2, 1));
  EXPECT_EQ(b.TrackPos0, b.CellPosition(1, 2));
  EXPECT_EQ(b.TrackPos1, b.CellPosition(4, 2));
  // From P = (2, 1), T = (1, 3) is reached through Q = (2, 3).
  EXPECT_TRUE(b.CheckCard2Line(3, 1, 1, 2));
  EXPECT_EQ(b.TrackPos1, b.CellPosition(2, 3));
}

TEST(LinkSearch, ClearLocChkTabKeepsTheAskedBits) {
  board_test::BoardWorld w;
  MakeCube& b = w.board();
  const struct { int flag, want; } cases[] = {{0, 0x3F7}, {2, 0x7}, {3, 0xF7}, {1, 0}, {4, 0x3F7}};
  for (const auto& c : cases) {
    b.LocChkTab[5][6] = 0x3F7;
    b.LocChkTab[49][49] = 0x3F7;
    b.ClearLocChkTab(c.flag);
    EXPECT_EQ(b.LocChkTab[5][6], c.want) << c.flag;
    EXPECT_EQ(b.LocChkTab[49][49], 0x3F7);  // cells 0..48 only
  }
}

}  // namespace
