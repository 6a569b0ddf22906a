// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The stored run and records: every key, the row encoding, and rows that are damaged.
#include "play_fixture.hpp"
#include "support/temp_dir.hpp"

namespace pp::test {
namespace {

using M = MenuScriptState;
using C = MakeCubeState;

// Fills the front of a row and leaves the remaining cells zero, so a case lists just its leading
// kinds. The list may hold at most 16 kinds, because std::copy does not check the room in the
// array.
std::array<int, 16> Row(std::initializer_list<int> first) {
  std::array<int, 16> row{};
  std::copy(first.begin(), first.end(), row.begin());
  return row;
}

// Checks both directions on the same pairs, so the encoder and decoder cannot drift apart together
// with the stored format unnoticed.
TEST(RowEncodingTest, EachCellIsTheCharacterFortyEightPlusItsKind) {
  struct Case {
    std::array<int, 16> kinds;
    const char* text;
  };
  // The characters run on through the code table after "9": kind 10 is 58, which is ":", kind 16
  // is "@", kind 17 is "A" and kind 34 is 82, which is "R".
  const Case cases[] = {
      {Row({}), "0000000000000000"},
      {Row({0, 1, 12, 34}), "01<R000000000000"},
      {Row({0, 34}), "0R00000000000000"},
      {Row({9, 10, 16, 17, 33}), "9:@AQ00000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeRow(c.kinds), c.text);
    EXPECT_EQ(DecodeRow(c.text), c.kinds) << c.text;
  }
}

// Decoding yields 16 cells whatever the text's length: missing characters become kind 0 and
// characters past the sixteenth are dropped.
TEST(RowEncodingTest, ShortAbsentAndForeignRowsNeverReadOutOfRange) {
  struct Case {
    std::string text;
    std::array<int, 16> kinds;
  };
  // The 20-character text stops at "F", 70 - 48 = 22. A space gives 32 - 48 = -16 and "z" gives
  // 74. Characters are counted after UTF-8 decoding, and a byte that is not valid UTF-8 counts as
  // one U+FFFD. The literals are split before "1" so that the hex escape does not swallow the
  // digit.
  const Case cases[] = {
      {"", Row({})},
      {"12", Row({1, 2})},
      {"0123456789ABCDEFGHIJ", Row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20, 21, 22})},
      {" z", Row({-16, 74})},  // outside "0".."R": the kind its code says
      {"\xC3\xA9"
       "1",
       Row({185, 1})},  // U+00E9 is one character
      {"\xFF"
       "1",
       Row({0xFFFD - 48, 1})},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeRow(c.text), c.kinds) << c.text;
}

// Kind 185 becomes character 233, which takes two bytes in UTF-8 but must come back as one cell;
// otherwise the 34 after it would shift.
TEST(RowEncodingTest, KindsOutsideTheBoardSurviveARoundTrip) {
  const auto kinds = Row({-16, 74, 185, 34});
  EXPECT_EQ(DecodeRow(EncodeRow(kinds)), kinds);
}

class ProgressStoreTest : public PlayTest {
 public:
  // The scene's set-up resets scores and allowances, so the tests put in their own values after
  // this load, not before it.
  void SetUp() override { LoadPlay(); }
};

// The level, style and step come from the controller's own fields, while scores and allowances
// come from the static menu state. Both sources are filled with distinct values where a mix-up
// would matter.
TEST_F(ProgressStoreTest, WriteProgressStoresTheRunAndEveryRow) {
  P().SelNewStep = 0;
  P().SelLevel0 = 1;
  P().SelStyle = 2;
  P().SelStep = 2;
  M::CurrentScore = 300;
  M::CurrentTotalScore = 1400;
  M::HintCount = 2;
  M::ReshuffleCount = 1;
  // The grid is static and may hold tiles from the load or another test; the tile count checked
  // below needs it empty.
  C::childCubeObjType = {};
  // The first index is the column and the second the row, so these three cells end up side by side
  // in row 0 as "01<R".
  C::childCubeObjType[1][0] = 1;
  C::childCubeObjType[2][0] = 12;
  C::childCubeObjType[3][0] = 34;
  C::childCubeObjType[15][15] = 5;
  C::childCubeObjType[16][3] = 7;  // outside the stored square
  P().WriteProgress(99);
  struct Key {
    const char* key;
    int value;
  };
  for (const Key& k :
       {Key{keys::SelNewStep, 0}, Key{keys::RdProgressCleanFlag, 2}, Key{keys::RdLevel, 1},
        Key{keys::RdStyle, 2}, Key{keys::RdStep, 2}, Key{keys::RdScore, 300},
        Key{keys::RdTotal, 1400}, Key{keys::RdHint, 2}, Key{keys::RdReshuffle, 1}})
    EXPECT_EQ(prefs().GetInt(k.key), k.value) << k.key;
  // Empty rows are written out as zeros, not skipped, so that rows of a run stored earlier cannot
  // show through.
  EXPECT_EQ(prefs().GetString("RdTabDefBuf0"), "01<R000000000000");
  for (int y = 1; y < 15; ++y)
    EXPECT_EQ(prefs().GetString("RdTabDefBuf" + std::to_string(y)), "0000000000000000");
  EXPECT_EQ(prefs().GetString("RdTabDefBuf15"), "0000000000000005");
  EXPECT_FALSE(prefs().HasKey("RdTabDefBuf16"));
  // Four tiles lie inside the 16 by 16 square: kinds 1, 12, 34 and 5. The tile in column 16 is not
  // counted, and the argument 99 is not the count.
  EXPECT_TRUE(te().Logged("WriteProgress   count 4"));
}

// With SelNewStep 1 the step moves on by one but stops at 4, the last stage: 2 is stored as 3, and
// 4 stays 4. With 0 the step is stored unchanged.
TEST_F(ProgressStoreTest, WonStageIsStoredAsTheNextStageUpToTheLast) {
  struct Case {
    int newStep, step, stored;
  };
  for (const Case& c : {Case{1, 2, 3}, Case{1, 3, 4}, Case{1, 4, 4}, Case{0, 2, 2}}) {
    // Both fields are set again in each round because the write also advances SelStep in the
    // controller, not just in the store.
    P().SelNewStep = c.newStep;
    P().SelStep = c.step;
    P().WriteProgress(0);
    EXPECT_EQ(prefs().GetInt(keys::RdStep), c.stored) << c.step;
    EXPECT_EQ(P().SelStep, c.stored);
    EXPECT_EQ(prefs().GetInt(keys::SelNewStep), c.newStep);
  }
}

// The flag goes from 2 to 1 while the other values stay behind, so a stored step alone does not
// tell that a run can be continued.
TEST_F(ProgressStoreTest, CleanProgressOnlyMarksTheRunAsEnded) {
  P().SelStep = 3;
  P().WriteProgress(0);
  P().WriteCleanProgress(0);
  EXPECT_EQ(prefs().GetInt(keys::RdProgressCleanFlag), 1);
  EXPECT_EQ(prefs().GetInt(keys::RdStep), 3);
}

// The restored values must reach both the controller's fields and the static menu state, so each
// of the four selection values is checked in both places.
TEST_F(ProgressStoreTest, ReadProcressRestoresTheRunAndTheLayoutInsideTheStoredSquare) {
  prefs().SetInt(keys::RdLevel, 2);
  prefs().SetInt(keys::RdStyle, 1);
  prefs().SetInt(keys::RdStep, 3);
  prefs().SetInt(keys::SelNewStep, 0);
  prefs().SetInt(keys::RdScore, 10);
  prefs().SetInt(keys::RdTotal, 20);
  prefs().SetInt(keys::RdHint, 0);
  prefs().SetInt(keys::RdReshuffle, 1);
  prefs().SetString("RdTabDefBuf0", "0R");  // short: the rest of the row is empty
  prefs().SetString("RdTabDefBuf2", "0000000000000009");
  // RdTabDefBuf1 and the rest are absent: empty rows.
  C::childCubeObjType[5][0] = 3;
  // These leftovers must be overwritten with 0: column 5 lies beyond the short row 0, and row 1
  // has no key at all. The tile at 20, 20 is outside the stored square and must survive.
  C::childCubeObjType[5][1] = 3;
  C::childCubeObjType[20][20] = 8;
  P().ReadProcress();
  EXPECT_EQ(P().SelLevel0, 2);
  EXPECT_EQ(P().SelStyle, 1);
  EXPECT_EQ(P().SelStep, 3);
  EXPECT_EQ(P().SelNewStep, 0);
  EXPECT_EQ(M::SelLevel, 2);
  EXPECT_EQ(M::SelStyle, 1);
  EXPECT_EQ(M::SelStep, 3);
  EXPECT_EQ(M::SelNewStep, 0);
  EXPECT_EQ(M::CurrentScore, 10);
  EXPECT_EQ(M::CurrentTotalScore, 20);
  EXPECT_EQ(M::HintCount, 0);
  EXPECT_EQ(M::ReshuffleCount, 1);
  EXPECT_EQ(C::childCubeObjType[1][0], 34);
  EXPECT_EQ(C::childCubeObjType[5][0], 0);
  EXPECT_EQ(C::childCubeObjType[5][1], 0);
  EXPECT_EQ(C::childCubeObjType[15][2], 9);
  EXPECT_EQ(C::childCubeObjType[20][20], 8);
  EXPECT_TRUE(te().Logged("ReadProcress SelNewStep 0"));
}

TEST_F(ProgressStoreTest, WrittenLayoutReadsBackTheSame) {
  // The formula gives kinds 0 to 34 and differs between the axes (7 at column 1, row 0, but 3 at
  // column 0, row 1), so swapped indices would fail the comparison.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) C::childCubeObjType[x][y] = (x * 7 + y * 3) % 35;
  const Grid50 before = C::childCubeObjType;
  P().WriteProgress(0);
  C::childCubeObjType = {};
  P().ReadProcress();
  EXPECT_EQ(C::childCubeObjType, before);
}

TEST_F(ProgressStoreTest, FreshInstallationHasNoRecord) {
  P().ReadRecord(0);
  EXPECT_EQ(P().RecordCount, 0);
  EXPECT_EQ(P().RecordScore, 0);
}

// The two limits apply separately: a count of 2500 loads as 1999 and a score of -3 as 0, each
// without touching the other value.
TEST_F(ProgressStoreTest, RecordLoadCapsTheCountAndFloorsTheScore) {
  struct Case {
    int storedCount, storedScore, count, score;
  };
  for (const Case& c : {Case{4, 6000, 4, 6000}, Case{2000, 1, 1999, 1}, Case{2500, -3, 1999, 0},
                        Case{1999, 0, 1999, 0}}) {
    prefs().SetInt("RecordCount2", c.storedCount);
    prefs().SetInt("RecordScore2", c.storedScore);
    P().ReadRecord(2);
    EXPECT_EQ(P().RecordCount, c.count) << c.storedCount;
    EXPECT_EQ(P().RecordScore, c.score) << c.storedScore;
  }
}

// The flag decides whether the run is counted; the return value tells whether the score was stored
// as the best. A score is stored when it beats the best or when the best is 9 or less, so 9 can
// even give way to 0.
TEST_F(ProgressStoreTest, WriteRecordCountsTheRunAndKeepsTheBestAboveNine) {
  struct Case {
    int storedCount, storedBest, score;
    bool flag;
    int count, best;
    bool written;
  };
  const Case cases[] = {
      {4, 6000, 5230, true, 5, 6000, false},  // not above the best
      {4, 6000, 6000, true, 5, 6000, false},
      {4, 6000, 6001, true, 5, 6001, true},
      {0, 8, 3, true, 1, 3, true},  // a best of 9 or less gives way to any score
      {0, 9, 0, true, 1, 0, true},
      {0, 10, 3, true, 1, 10, false},
      {2500, 100, 50, true, 2000, 100, false},  // loads as 1999, stored back as 2000
      {4, 50, 60, false, 4, 60, true},          // not counted
  };
  for (const Case& c : cases) {
    prefs().SetInt("RecordCount1", c.storedCount);
    prefs().SetInt("RecordScore1", c.storedBest);
    M::CurrentTotalScore = c.score;
    // Loading comes first because it puts the stored count and best into the fields. For 2500 this
    // yields 1999, and the write then adds one to make 2000.
    P().ReadRecord(1);
    // Without this, a record line from an earlier round could satisfy the log check at the end of
    // the loop.
    te().ClearLog();
    EXPECT_EQ(P().WriteRecord(1, c.flag), c.written) << c.storedBest << " " << c.score;
    EXPECT_EQ(prefs().GetInt("RecordCount1"), c.count) << c.storedCount;
    EXPECT_EQ(prefs().GetInt("RecordScore1"), c.best) << c.storedBest << " " << c.score;
    EXPECT_EQ(P().RecordScore, c.storedBest < 0 ? 0 : c.storedBest);  // memory keeps the old
    EXPECT_EQ(te().Logged("WriteRecord 1 " + std::to_string(P().RecordCount) + " " +
                          std::to_string(c.score)),
              c.written);
  }
}

// The fields are set directly because a load would cap the count at 1999. At 999999 the count
// stays put; 999998 still takes its last step up.
TEST_F(ProgressStoreTest, RecordCountStopsJustBelowAMillion) {
  P().RecordCount = 999999;
  P().WriteRecord(0, true);
  EXPECT_EQ(prefs().GetInt("RecordCount0"), 999999);
  P().RecordCount = 999998;
  P().WriteRecord(0, true);
  EXPECT_EQ(prefs().GetInt("RecordCount0"), 999999);
}

// Another writer on the same file (a copy that started before the data
// directory was locked, a tool) stored a better record after this run read
// its own: the write builds on the file, and lowers nothing.
TEST(RecordsOnFileTest, ARecordStoredMeanwhileIsBuiltUponNeverLowered) {
  TempDir dir("pp-records");
  // These preferences live in a file, so a second Prefs can open the same data. The script sits on
  // a bare object without the play scene, which is enough for the record calls.
  TestEngine te(std::make_unique<HeadlessBackend>(), 1, Prefs::OpenFile(dir.path()));
  PlayScript& p = te.world().CreateObject("Main").AddComponent<PlayScript>();
  p.ReadRecord(2);
  ASSERT_EQ(p.RecordCount, 0);
  {
    // The second writer is gone before the record is written, so its 20 runs and best of 20830 are
    // already on file by then.
    auto other = Prefs::OpenFile(dir.path());
    other->SetInt("RecordCount2", 20);
    other->SetInt("RecordScore2", 20830);
  }
  M::CurrentTotalScore = 20350;
  // The result is true because 20350 beats the 0 read earlier, yet the file keeps 20830. The count
  // becomes 20 + 1 = 21, not 0 + 1.
  EXPECT_TRUE(p.WriteRecord(2, true));  // a best as far as this run knew
  // The commit has to precede the next opening, which reads the file and not this engine's memory.
  te.engine().prefs().Commit();
  auto after = Prefs::OpenFile(dir.path());
  EXPECT_EQ(after->GetInt("RecordCount2"), 21);
  EXPECT_EQ(after->GetInt("RecordScore2"), 20830);
  EXPECT_EQ(te.engine().prefs().GetInt("RecordScore2"), 20830);  // memory follows the file
}

}  // namespace
}  // namespace pp::test
