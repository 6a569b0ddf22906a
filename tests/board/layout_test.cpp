// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Board sizes by difficulty and screen shape, cell positions, deal
// composition and tile-set pictures.
#include <gtest/gtest.h>

#include <map>

#include "board/board_world.hpp"

namespace {

using board_test::BoardWorld;

// One screen and difficulty with the board expected for it. columns and rows count playable cells
// only, while the code's DefMaxX and DefMaxY are one higher.
struct SizeCase {
  int width, height, level;
  int columns, rows;
  float stepX, stepY, stepZ, scale, offsetY;
};

// The size table compares strictly (a screen of exactly 0.74 or 0.63 is not
// "above" it); the offset table takes each bound into its row.
const SizeCase kSizes[] = {
    {720, 1280, 0, 8, 8, 0.285f, 0.375f, 0.187f, 1.0f, 0.15f},      // 0.5625, easy
    {500, 1000, 0, 8, 8, 0.285f, 0.375f, 0.187f, 1.0f, 0.2f},       // narrow easy: no shrink
    {800, 1000, 1, 12, 10, 0.285f, 0.375f, 0.187f, 1.0f, -0.015f},  // 0.8
    {800, 1000, 2, 12, 10, 0.285f, 0.375f, 0.187f, 1.0f, -0.015f},
    {740, 1000, 1, 12, 11, 0.285f, 0.375f, 0.187f, 1.0f, -0.015f},  // exactly 0.74
    {700, 1000, 2, 12, 11, 0.285f, 0.375f, 0.187f, 1.0f, 0.03f},    // 0.7
    {630, 1000, 1, 10, 11, 0.285f, 0.375f, 0.187f, 1.0f, 0.03f},    // exactly 0.63
    {625, 1000, 2, 10, 11, 0.285f, 0.375f, 0.187f, 1.0f, 0.1f},     // 0.625
    {720, 1280, 1, 10, 11, 0.285f, 0.375f, 0.187f, 1.0f, 0.15f},    // 0.5625
    {510, 1000, 2, 10, 11, 0.285f, 0.375f, 0.187f, 1.0f, 0.15f},    // exactly 0.51
    {500, 1000, 2, 10, 11, 0.2565f, 0.3375f, 0.1683f, 0.9f, 0.2f},  // 0.5: shrunk
};

TEST(BoardLayout, SizeFollowsDifficultyAndScreenShape) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " level " << c.level);
    BoardWorld w(c.width, c.height);
    MakeCube& b = w.board();
    EXPECT_FLOAT_EQ(b.RateWH, static_cast<float>(c.width) / static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(b.ScreenOffsetY, c.offsetY);
    // Only the screen shape is known before SetLevel; the upper row limit is not set yet.
    EXPECT_EQ(b.ExtDefMaxY, 0);
    b.SetLevel(c.level);
    EXPECT_EQ(MakeCube::DefMaxX, c.columns + 1);
    // The limit is exclusive: 8 rows give 9, so loops over the playable cells run from 1 to below
    // it, and index 9 is the ring.
    EXPECT_EQ(MakeCube::DefMaxY, c.rows + 1);
    EXPECT_EQ(b.CardDefAmount, c.columns * c.rows);
    // The same 21 is expected for every board size; it does not follow the number of rows.
    EXPECT_EQ(b.ExtDefMaxY, 21);
    // The steps shrink together with the tiles. At 0.5 on the hardest level the scale is 0.9, so
    // 0.285 becomes 0.2565 and 0.375 becomes 0.3375.
    EXPECT_FLOAT_EQ(b.MasterStepX, c.stepX);
    EXPECT_FLOAT_EQ(b.MasterStepY, c.stepY);
    EXPECT_FLOAT_EQ(b.MasterStepZ, c.stepZ);
    EXPECT_FLOAT_EQ(b.MasterScale, c.scale);
  }
}

TEST(BoardLayout, CellsLieSymmetricAboutTheCentreColumn) {
  BoardWorld w;  // 0.5625: offset 0.15
  MakeCube& b = w.board();
  b.SetLevel(0);
  // Columns centre on 4.5, halfway between 4 and 5, so column 1 lies 3.5 steps to the left and
  // column 8 lies 3.5 to the right.
  EXPECT_FLOAT_EQ(b.CaleLocPointX(1), -3.5f * 0.285f);
  EXPECT_FLOAT_EQ(b.CaleLocPointX(8), 3.5f * 0.285f);
  // Ring cells follow the same formula, one step outside the board.
  EXPECT_FLOAT_EQ(b.CaleLocPointX(0), -4.5f * 0.285f);
  // Rows are not centred in the same way. Their zero lies at 4.15, so row 1 is 3.15 steps below
  // the screen offset and row 8 is 3.85 above it: 0.15 - 1.18125 = -1.03125 and 0.15 + 1.44375 =
  // 1.59375.
  EXPECT_FLOAT_EQ(b.CaleLocPointY(1), 0.15f - 3.15f * 0.375f);
  EXPECT_FLOAT_EQ(b.CaleLocPointY(8), 0.15f + 3.85f * 0.375f);
  const pp::Vec3 p = b.CellPosition(3, 4);
  EXPECT_FLOAT_EQ(p.x, b.CaleLocPointX(3));
  // The board lies flat in the x-z plane, so the row position goes into z and the height stays 0.
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.z, b.CaleLocPointY(4));
}

// One deal and its make-up. kindsByCount leaves open which kinds were dealt and fixes only how
// many of them have each number of copies.
struct DealCase {
  int width, height, level, stage;
  int tiles;
  std::map<int, int> kindsByCount;  // copies -> number of kinds with that many
};

// Kinds are dealt in sixes or fours, and one last kind takes what is left over. 110 tiles in sixes
// are 18 kinds and 2 tiles more; in fours they are 27 kinds and 2 more. Every count is even, so
// each tile has a partner.
const DealCase kDeals[] = {
    {720, 1280, 0, 0, 64, {{6, 10}, {4, 1}}},  {720, 1280, 0, 2, 64, {{6, 10}, {4, 1}}},
    {720, 1280, 0, 3, 64, {{4, 16}}},          {800, 1000, 1, 1, 120, {{6, 20}}},
    {800, 1000, 2, 0, 120, {{4, 30}}},         {700, 1000, 1, 2, 132, {{6, 22}}},
    {700, 1000, 1, 4, 132, {{4, 33}}},         {720, 1280, 1, 0, 110, {{6, 18}, {2, 1}}},
    {720, 1280, 2, 4, 110, {{4, 27}, {2, 1}}},
};

TEST(BoardLayout, DealHoldsWholePairsOfTheFirstKinds) {
  for (const DealCase& c : kDeals) {
    SCOPED_TRACE(testing::Message()
                 << "level " << c.level << " stage " << c.stage << " tiles " << c.tiles);
    BoardWorld w(c.width, c.height);
    MakeCube& b = w.board();
    // The size has to be set first, because the deal must fill exactly that many cells.
    b.SetLevel(c.level);
    b.InitData(c.level, c.stage);
    EXPECT_EQ(PlayScriptState::CardAmount, c.tiles);
    std::map<int, int> perKind;
    for (int i = 0; i < c.tiles; ++i) {
      const int k = MenuScriptState::TabDefBuf[static_cast<size_t>(i)];
      // Stops on a kind outside 1 to 34, the range that has pictures.
      ASSERT_GE(k, 1);
      ASSERT_LE(k, 34);
      ++perKind[k];
    }
    // The entry just after the last tile is 0, so the deal does not run on past the board.
    EXPECT_EQ(MenuScriptState::TabDefBuf[static_cast<size_t>(c.tiles)], 0);
    std::map<int, int> byCount;
    // Turns copies per kind into kinds per number of copies. With 64 tiles in sixes, ten kinds
    // have 6 and one has 4.
    for (auto [kind, n] : perKind) ++byCount[n];
    EXPECT_EQ(byCount, c.kindsByCount);
  }
}

TEST(BoardLayout, OneSeedGivesOneDeal) {
  // Each call builds its own world, so the random sequence starts again from the seed. The grid is
  // static and the next world writes over it, so the lambda returns a copy.
  auto deal = [](std::uint32_t seed) {
    BoardWorld w(720, 1280, seed);
    w.Deal(0, 0);
    return MakeCube::childCubeObjType;
  };
  const Grid50 first = deal(7);
  EXPECT_EQ(deal(7), first);
  EXPECT_NE(deal(8), first);
}

// One tile set and kind with the name of the material the tile must then show.
struct PictureCase {
  int style, kind;
  const char* material;
};

// Kind numbers have no gaps, but the picture numbers of two sets do. Animal has no 07, so kind 7
// shows qapng_08, and a second gap makes kind 13 show 15. Summer skips 14 and 20, so kind 14 shows
// 15 and kind 19 shows 21.
const PictureCase kPictures[] = {
    {0, 1, "mjpng_w1"},   {0, 9, "mjpng_w9"},   {0, 10, "mjpng_c1"},  {0, 19, "mjpng_t1"},
    {0, 28, "mjpng_ee"},  {0, 34, "mjpng_bb"},  {1, 6, "qapng_06"},   {1, 7, "qapng_08"},
    {1, 13, "qapng_15"},  {1, 34, "qapng_36"},  {2, 13, "Summer_13"}, {2, 14, "Summer_15"},
    {2, 19, "Summer_21"}, {2, 34, "Summer_36"}, {5, 7, "qapng_08"},  // any other set: Animal
};

TEST(BoardLayout, TileShowsThePictureOfItsKindInTheChosenSet) {
  BoardWorld w;
  w.Resume({"A"});
  MakeCube& b = w.board();
  pp::GameObject* tile = w.Tile(1, 1);
  ASSERT_NE(tile, nullptr);
  for (const PictureCase& c : kPictures) {
    // The set is read at each ChangeMaterials call, so one tile can be repainted for every row of
    // the table.
    b.SelStyle = c.style;
    b.ChangeMaterials(tile, c.kind);
    EXPECT_EQ(tile->GetComponent<pp::MeshRenderer>()->materials.at(0).name, c.material)
        << "style " << c.style << " kind " << c.kind;
  }
}

TEST(BoardLayout, KindWithoutPictureIsLoggedAndLeavesTheTile) {
  BoardWorld w;
  w.Resume({"C"});
  pp::GameObject* tile = w.Tile(1, 1);
  ASSERT_NE(tile, nullptr);
  // The values just below and just above the valid range, and a negative one.
  for (int kind : {0, 35, -1}) {
    // Emptied in each pass, so a message from an earlier kind cannot satisfy the check.
    w.te().ClearLog();
    w.board().ChangeMaterials(tile, kind);
    EXPECT_TRUE(w.te().Logged("Error ChangeMaterials！")) << kind;
    // C is kind 3, and its picture from the rebuild must survive the refused change.
    EXPECT_EQ(tile->GetComponent<pp::MeshRenderer>()->materials.at(0).name, "mjpng_w3");
  }
}

TEST(BoardLayout, EveryTilePictureIsAResource) {
  BoardWorld w;
  int found = 0;
  for (const auto& [path, material] : w.engine().resources().materials()) {
    if (path.starts_with("CellMaterials/")) {
      ++found;
      EXPECT_EQ(path.substr(path.rfind('/') + 1), material->name);
    }
  }
  // Three sets of 34 kinds make 102 pictures.
  EXPECT_EQ(found, 102);
  EXPECT_NE(w.engine().resources().LoadMaterial("CellMaterials/Animal/qapng_36"), nullptr);
  // Numbers skipped by the picture tables have no resource, so a mapping that forgot a gap would
  // find nothing here.
  EXPECT_EQ(w.engine().resources().LoadMaterial("CellMaterials/Animal/qapng_07"), nullptr);
  EXPECT_EQ(w.engine().resources().LoadMaterial("CellMaterials/Summer/Summer_20"), nullptr);
}

}  // namespace
