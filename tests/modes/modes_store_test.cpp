// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The modes' table: its rows beside the prefs in the same file, the daily
// deal's best of a day and streaks, and what happens to a table that is not
// ours, newer or damaged (set aside, the prefs untouched).
#include "modes/modes_store.hpp"

#include <sqlite3.h>

#include <filesystem>

#include "support/temp_dir.hpp"
#include "support/test_engine.hpp"

namespace {

namespace fs = std::filesystem;
using modes::ModesStore;

pp::LocalDate D(int y, int m, int d) { return {y, m, d}; }

// Runs SQL on the file directly, as another program (or an older or newer
// game) would have left it.
void Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<std::string> Tables(const std::string& file) {
  sqlite3* db = nullptr;
  std::vector<std::string> names;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return names;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                     &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return names;
}

class ModesStoreTest : public ::testing::Test {
 protected:
  std::string File() const { return dir_.path() + "/prefs.sqlite3"; }
  // A fresh engine on the file, as a new launch would make.
  void Launch() {
    engine_.reset();
    engine_ = std::make_unique<pp::test::TestEngine>(
        std::make_unique<pp::HeadlessBackend>(720, 1280, "English"), 1,
        pp::Prefs::OpenFile(dir_.path()));
  }
  int ModesErrors() const {
    int n = 0;
    for (const auto& line : engine_->log()) n += line.error && line.text.starts_with("modes:");
    return n;
  }
  pp::test::TempDir dir_{"pp-modes"};
  std::unique_ptr<pp::test::TestEngine> engine_;
};

TEST_F(ModesStoreTest, RowsLiveInTheirOwnTableAndSurviveALaunch) {
  Launch();
  {
    ModesStore store = ModesStore::Current();
    store.RecordDaily(D(2027, 1, 4), true, 4210, 42);
    store.RecordRunStarted(1);
    store.RecordRunWon(1, 5000);
    store.RecordStageWon(1, 61.25f);
    store.RecordRelaxedClear(2, 90.5f);
    store.RecordNumberedPlayed(4242, 1, 2, true);
    store.SetSettings({modes::Language::kTraditional, true});
  }
  pp::E().prefs().SetInt("SelSoundFlag", 1);
  engine_->Frames(1);
  Launch();
  ModesStore store = ModesStore::Current();
  const modes::DailyDay day = store.Daily(D(2027, 1, 4));
  EXPECT_TRUE(day.cleared);
  EXPECT_EQ(day.bestScore, 4210);
  EXPECT_EQ(day.bestSecondsLeft, 42);
  EXPECT_EQ(store.Level(1).started, 1);
  EXPECT_EQ(store.Level(1).won, 1);
  EXPECT_EQ(store.Level(1).bestScore, 5000);
  EXPECT_EQ(store.Level(1).bestStageMs, 61250);
  EXPECT_EQ(store.Relaxed(2).cleared, 1);
  EXPECT_EQ(store.Relaxed(2).fastestMs, 90500);
  EXPECT_EQ(store.Numbered().number, 4242);
  EXPECT_TRUE(store.Numbered().relaxed);
  EXPECT_EQ(store.CurrentSettings().language, modes::Language::kTraditional);
  EXPECT_TRUE(store.CurrentSettings().reduceMotion);
  // Nothing of it went into the prefs' keys.
  EXPECT_EQ(pp::E().prefs().GetInt("SelSoundFlag"), 1);
  EXPECT_FALSE(pp::E().prefs().HasKey("version"));
  EXPECT_EQ(ModesErrors(), 0);
}

TEST_F(ModesStoreTest, AnOlderFileWithoutTheTableOpensAndKeepsItsPrefs) {
  Sql(File(),
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES('RdProgressCleanFlag', 1, 2), ('RecordScore1', 1, 777);");
  Launch();
  ModesStore store = ModesStore::Current();
  EXPECT_EQ(store.Level(0).started, 0);
  EXPECT_EQ(pp::E().prefs().GetInt("RdProgressCleanFlag"), 2);
  EXPECT_EQ(pp::E().prefs().GetInt("RecordScore1"), 777);
  EXPECT_EQ(ModesErrors(), 0);
  // Reading alone writes nothing: the table comes with its first row.
  engine_->Frames(2);
  EXPECT_EQ(Tables(File()), std::vector<std::string>{"prefs"});
  store.RecordRunLost(2);
  engine_->Frames(1);
  EXPECT_EQ(Tables(File()), (std::vector<std::string>{"modes", "prefs"}));
}

// A table this game cannot use goes aside, rows and all, and the prefs (the
// stored run, the records) stay as they were.
TEST_F(ModesStoreTest, ATableNotOursNewerOrDamagedIsSetAsideAndThePrefsStay) {
  const struct {
    const char* what;
    const char* sql;
    const char* logged;
  } cases[] = {
      {"other columns", "CREATE TABLE modes(a, b);", "its columns are not the game's"},
      {"newer", "INSERT INTO modes VALUES('version', 1, 2), ('future.thing', 1, 5);",
       "its version 2 is newer"},
      {"no version", "INSERT INTO modes VALUES('runs.0.won', 1, 3);", "it has no version"},
      {"bad value", "INSERT INTO modes VALUES('version', 1, 1), ('runs.0.won', 3, 'many');",
       "runs.0.won is no integer"},
      {"bad date", "INSERT INTO modes VALUES('version', 1, 1), ('daily.20270230.tries', 1, 1);",
       "names no date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('RdProgressCleanFlag', 1, 2), ('RdTabDefBuf0', 3, "
        "'0123456789:;<=>?');";
    if (std::string(c.what) != "other columns")
      sql += "CREATE TABLE modes(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    Sql(File(), sql + c.sql);
    Launch();
    ModesStore store = ModesStore::Current();
    EXPECT_EQ(store.Level(0).won, 0);
    store.RecordRunStarted(0);
    engine_->Frames(1);
    ASSERT_EQ(ModesErrors(), 1);
    bool found = false;
    for (const auto& line : engine_->log()) found |= line.text.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(pp::E().prefs().GetInt("RdProgressCleanFlag"), 2);
    EXPECT_EQ(pp::E().prefs().GetString("RdTabDefBuf0"), "0123456789:;<=>?");
    const std::vector<std::string> tables = Tables(File());
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0], "modes");
    EXPECT_TRUE(tables[1].starts_with("modes_aside_"));
    // The fresh table is good on the next launch: no second line.
    Launch();
    EXPECT_EQ(ModesStore::Current().Level(0).started, 1);
    EXPECT_EQ(ModesErrors(), 0);
  }
}

TEST(ModesDaily, TheBestTryOfADayIsKeptClearedFirst) {
  pp::test::TestEngine engine;
  ModesStore store = ModesStore::Current();
  const pp::LocalDate day = D(2027, 3, 1);
  store.RecordDaily(day, false, 900, 0);
  store.RecordDaily(day, true, 300, 12);
  store.RecordDaily(day, false, 5000, 0);
  store.RecordDaily(day, true, 400, 3);
  const modes::DailyDay best = store.Daily(day);
  EXPECT_EQ(best.tries, 4);
  EXPECT_TRUE(best.cleared);
  EXPECT_EQ(best.bestScore, 400);
  EXPECT_EQ(best.bestSecondsLeft, 3);
}

TEST(ModesDaily, StreaksCountDaysInARowAcrossMonthsAndYears) {
  pp::test::TestEngine engine;
  ModesStore store = ModesStore::Current();
  // Cleared 2026-12-29 .. 2027-01-02 (five days), lost 01-03, cleared 02-27 .. 03-01.
  for (const pp::LocalDate& d : {D(2026, 12, 29), D(2026, 12, 30), D(2026, 12, 31), D(2027, 1, 1),
                                 D(2027, 1, 2), D(2027, 2, 27), D(2027, 2, 28), D(2027, 3, 1)})
    store.RecordDaily(d, true, 100, 10);
  store.RecordDaily(D(2027, 1, 3), false, 50, 0);
  modes::DailyStats s = store.DailySummary(D(2027, 3, 1));
  EXPECT_EQ(s.daysPlayed, 9);
  EXPECT_EQ(s.daysCleared, 8);
  EXPECT_EQ(s.bestStreak, 5);
  EXPECT_EQ(s.streak, 3);
  // Today not played yet: yesterday's streak still stands; a day missed ends it.
  EXPECT_EQ(store.DailySummary(D(2027, 3, 2)).streak, 3);
  EXPECT_EQ(store.DailySummary(D(2027, 3, 3)).streak, 0);
  const std::vector<modes::DailyDay> month = store.DailyCalendar(D(2027, 1, 3), 30);
  ASSERT_EQ(month.size(), 30u);
  EXPECT_FALSE(month[29].cleared);
  EXPECT_TRUE(month[29].played);
  EXPECT_TRUE(month[24].cleared);  // 2026-12-29
  EXPECT_FALSE(month[23].played);
}

TEST(ModesDates, OnlyRealDatesPass) {
  EXPECT_FALSE(modes::IsDate(D(2027, 2, 29)));
  EXPECT_TRUE(modes::IsDate(D(2028, 2, 29)));
  EXPECT_FALSE(modes::IsDate(D(2027, 13, 1)));
  EXPECT_FALSE(modes::IsDate(D(2027, 4, 31)));
  EXPECT_TRUE(modes::IsDate(D(2027, 1, 4)));
}

}  // namespace
