// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Continuing stored boards that older games (or the faults they had) could leave: a board
// with no tile, a board without a linkable pair, and a board stored at another window
// shape. Each must give a stage that can be cleared, with every stored tile on it.
#include "game_launch.hpp"

#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

#include "app/dumps.hpp"
#include "board/make_cube.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using P = PlayScriptState;

constexpr const char* kContinueAndPlay =
    "click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 1008 10";

int TilesOnBoard() {
  int n = 0;
  for (const auto& column : MakeCube::childCubeObjIdx)
    for (int idx : column) n += idx > 0;
  return n;
}

class StoredBoardTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(StoredBoardTest, AnEmptyStoredBoardGoesOnAsAWonStage) {
  // Stages 0 to 3: the next stage is dealt afresh, with the stored scores and counts.
  for (int step : {0, 3}) {
    SCOPED_TRACE(step);
    TempDir dir;
    GameLaunch game(dir.path());
    StoredRun empty;  // what a quit in the frame of Continue stored before
    empty.step = step;
    empty.total = 1200;
    Store(game.prefs(), empty);
    game.ToMenu();
    ASSERT_TRUE(game.world().Find("MenuGroup/Canvas/PbContinue")->activeSelf());
    game.Do(kContinueAndPlay);
    EXPECT_EQ(game.controller()->SelStep, step + 1);
    EXPECT_EQ(game.controller()->SelLevelName, "E-" + std::to_string(step + 2));
    EXPECT_EQ(P::CardAmount, 64);
    EXPECT_EQ(TilesOnBoard(), 64);
    EXPECT_EQ(P::FinalFlag, 0);
    EXPECT_EQ(M::CurrentTotalScore, 1200);
  }
  // The last stage: the run ends as won, with its record.
  GameLaunch game(dir_.path());
  StoredRun last;
  last.level = 1;
  last.step = 4;
  last.total = 5000;
  Store(game.prefs(), last);
  game.ToMenu();
  game.Do("click MenuGroup/Canvas/PbContinue\nframes 1\nuntil PlayScript.RunStep == 12005 90");
  EXPECT_EQ(game.prefs().GetInt("RecordCount1"), 1);
  EXPECT_GT(game.prefs().GetInt("RecordScore1"), 5000);
  EXPECT_EQ(game.prefs().GetInt(keys::RdProgressCleanFlag), 1);
}

TEST_F(StoredBoardTest, ABoardWithoutALinkablePairIsDealtAgainWhenContinued) {
  GameLaunch game(dir_.path());
  StoredRun stuck;  // Home in the second before the automatic re-deal stored this
  stuck.step = 1;
  stuck.rows[1] = "0120000000000000";
  stuck.rows[2] = "0210000000000000";
  Store(game.prefs(), stuck);
  game.ToMenu();
  game.Do(kContinueAndPlay);
  EXPECT_GT(P::enPairAmounmt, 0);
  EXPECT_EQ(TilesOnBoard(), 4);
  const int hints = M::HintCount;
  game.Do("frames 60\nclick MenuGroup/Canvas/pb_hint\nframes 1");
  EXPECT_EQ(M::HintCount, hints - 1);  // the hint is taken: there is a pair to show
}

// A run stored on one window shape and continued on another keeps its board whole.
TEST_F(StoredBoardTest, ABoardStoredAtAnotherShapeKeepsEveryTile) {
  struct Shape {
    int w, h, columns, rows;
  };
  const Shape tall{720, 1280, 10, 11}, wide{768, 1024, 12, 10}, narrow{1080, 2340, 10, 11};
  for (auto [from, to] : {std::pair{tall, wide}, {wide, narrow}, {wide, tall}}) {
    SCOPED_TRACE(std::to_string(from.w) + "x" + std::to_string(from.h) + " to " +
                 std::to_string(to.w) + "x" + std::to_string(to.h));
    TempDir dir;
    std::vector<std::string> rows;
    {
      GameLaunch game(dir.path(), from.w, from.h);
      game.ToMenu();
      game.Do(
          "click MenuGroup/Canvas/PbPlayAnimal\nframes 2\nclick MenuGroup/Canvas/PbMedium\n"
          "frames 1\nuntil PlayScript.RunStep == 1008 10");
      ASSERT_EQ(MakeCube::DefMaxX - 1, from.columns);
      game.Do("click MenuGroup/Canvas/pb_home\nframes 2\nquit");
      for (int y = 0; y < 16; ++y)
        rows.push_back(game.prefs().GetString("RdTabDefBuf" + std::to_string(y)));
      EXPECT_EQ(game.prefs().GetInt(keys::RdColumns), from.columns);
      EXPECT_EQ(game.prefs().GetInt(keys::RdRows), from.rows);
    }
    GameLaunch game(dir.path(), to.w, to.h);
    game.ToMenu();
    game.Do(kContinueAndPlay);
    EXPECT_EQ(MakeCube::DefMaxX - 1, from.columns);
    EXPECT_EQ(MakeCube::DefMaxY - 1, from.rows);
    EXPECT_EQ(TilesOnBoard(), from.columns * from.rows);
    EXPECT_EQ(P::CardAmount, from.columns * from.rows);
    for (const LogLine& line : game.te().log()) EXPECT_FALSE(line.error) << line.text;
    // Every tile lies on the screen.
    for (int x = 1; x <= from.columns; ++x)
      for (int y = 1; y <= from.rows; ++y) {
        pp::Vec2 p;
        ASSERT_TRUE(CellScreenPoint(x, y, p)) << x << "," << y;
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, to.w);
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, to.h);
      }
    game.Do("click MenuGroup/Canvas/pb_home\nframes 2");
    for (int y = 0; y < 16; ++y)
      EXPECT_EQ(game.prefs().GetString("RdTabDefBuf" + std::to_string(y)), rows[y]) << y;
  }
}

TEST_F(StoredBoardTest, AFileWithoutTheSizeTakesTheScreensBoardAsBefore) {
  GameLaunch game(dir_.path(), 768, 1024);  // deals 12 x 10
  StoredRun old;
  old.level = 1;
  old.step = 1;
  old.rows[11] = "0110000000000000";  // row 11 of a 10 x 11 board
  old.rows[1] = "0330000000000000";
  Store(game.prefs(), old);
  game.ToMenu();
  game.Do(kContinueAndPlay);
  EXPECT_EQ(MakeCube::DefMaxX - 1, 12);
  EXPECT_EQ(MakeCube::DefMaxY - 1, 10);
  EXPECT_TRUE(game.te().Logged("ContinueCube: 2 stored tiles outside the board dropped"));
  EXPECT_EQ(TilesOnBoard(), 2);
}

}  // namespace
// Layouts the game never writes: a kind outside the tile set (a short row, a
// row of '~', bytes that are no text) or a kind left an odd number of times.
// None could be cleared; each goes on as its own stage dealt afresh, with the
// stored total, hints and reshuffles, and one error line naming the row.
TEST_F(StoredBoardTest, ABoardTheGameNeverWritesIsItsOwnStageDealtAfresh) {
  struct Case {
    std::array<std::string, 3> rows;  // rows 0 to 2; empty: sixteen zeros
    std::string said;
  };
  const Case cases[] = {
      {{"", "0Z"}, "stored RdTabDefBuf1 \"0Z\" has cell 1 outside the tile set"},
      {{"", "0~~~~~~~~0000000"},
       "stored RdTabDefBuf1 \"0~~~~~~~~0000000\" has cell 1 outside the tile set"},
      {{"", "0110000000000000", std::string("\xff\x00\xfe", 3)},
       "stored RdTabDefBuf2 \"\\xff\\x00\\xfe\" has cell 0 outside the tile set"},
      {{"", "0112000000000000", "0220000000000000"},
       "stored RdTabDefBuf1 \"0112000000000000\" leaves kind 2 an odd number of times on the "
       "board (3)"},
      {{"", "0000000001000000"},  // a tile in the ring of an 8-column board
       "stored RdTabDefBuf1 \"0000000001000000\" leaves kind 1 an odd number of times on the "
       "board (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    GameLaunch game(dir.path());
    StoredRun run;
    run.step = 2;
    run.score = 300;
    run.total = 1400;
    run.hints = 2;
    run.reshuffles = 1;
    for (size_t y = 0; y < c.rows.size(); ++y) run.rows[y] = c.rows[y];
    Store(game.prefs(), run);
    game.ToMenu();
    game.te().ClearLog();
    game.Do(kContinueAndPlay);
    EXPECT_EQ(game.controller()->SelStep, 2);
    EXPECT_EQ(game.controller()->SelLevelName, "E-3");
    EXPECT_EQ(P::CardAmount, 64);
    EXPECT_EQ(TilesOnBoard(), 64);
    EXPECT_EQ(M::CurrentScore, 0);
    EXPECT_EQ(M::CurrentTotalScore, 1400);
    EXPECT_EQ(M::HintCount, 2);
    EXPECT_EQ(M::ReshuffleCount, 1);
    std::vector<std::string> errors;
    for (const LogLine& line : game.te().log())
      if (line.error) errors.push_back(line.text);
    EXPECT_EQ(errors,
              std::vector<std::string>{"ReadProcress: " + c.said + "; stage 2 is dealt afresh"});
    // Nothing of the set-aside layout stays where the new deal put no tile...
    for (size_t x = 0; x < MakeCube::childCubeObjIdx.size(); ++x)
      for (size_t y = 0; y < MakeCube::childCubeObjIdx[x].size(); ++y)
        if (MakeCube::childCubeObjIdx[x][y] <= 0) {
          EXPECT_EQ(MakeCube::childCubeObjType[x][y], 0) << x << "," << y;
        }
    // ...so the new stage, left and continued, goes on as it was stored.
    game.Do("frames 30\nclick MenuGroup/Canvas/pb_home\nframes 2");
    game.te().ClearLog();
    game.Do(kContinueAndPlay);
    EXPECT_EQ(TilesOnBoard(), 64);
    EXPECT_EQ(game.controller()->SelNewStep, 0);
    for (const LogLine& line : game.te().log()) EXPECT_FALSE(line.error) << line.text;
  }
}

// Values the game never writes, put in the file by hand: a score beyond 32
// bits is named as stored, a negative record is read as 0 with a line, and a
// row that is a blob is no row.
TEST_F(StoredBoardTest, ValuesOutOfRangeAreNamedAsTheFileHoldsThem) {
  {
    GameLaunch game(dir_.path());
    StoredRun run;
    run.step = 1;
    run.rows[1] = "0110000000000000";
    Store(game.prefs(), run);
    game.Do("quit");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE prefs SET value = 99999999999999 WHERE key = 'RdScore';"
                         "UPDATE prefs SET value = x'30ff31' WHERE key = 'RdTabDefBuf3';"
                         "INSERT INTO prefs VALUES('RecordScore0', 1, -5);"
                         "INSERT INTO prefs VALUES('RecordCount0', 1, -7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  GameLaunch game(dir_.path());
  game.ToMenu();
  game.Do(kContinueAndPlay);
  EXPECT_EQ(game.controller()->RecordScore, 0);
  EXPECT_EQ(game.controller()->RecordCount, 0);
  std::vector<std::string> errors;
  for (const LogLine& line : game.te().log())
    if (line.error) errors.push_back(line.text);
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "ReadProcress: stored RdScore 99999999999999 is out of range, reading 1000000000",
                "ReadProcress: stored RdTabDefBuf3 \"0\\xff1\" has cell 1 outside the tile set; "
                "stage 1 is dealt afresh",
                "ReadRecord: stored RecordCount0 -7 is negative, reading 0",
                "ReadRecord: stored RecordScore0 -5 is negative, reading 0"}));
}

}  // namespace pp::test
