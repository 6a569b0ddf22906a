// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The prefs store where saving is in trouble: a table of another shape, a
// file another program holds, odd data locations, and what the player is told.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.hpp"
#include "platform/prefs.hpp"
#include "support/temp_dir.hpp"
#include "support/test_engine.hpp"

namespace {

namespace fs = std::filesystem;
using pp::Prefs;

void Sql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
}

int Rows(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  int rows = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    rows = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

std::vector<std::string> Errors(const pp::test::TestEngine& t) {
  std::vector<std::string> out;
  for (const auto& line : t.log())
    if (line.error) out.push_back(line.text);
  return out;
}

// Opens `file` as another program would and keeps it locked for writing
// until the connection closes.
sqlite3* Hold(const std::string& file) {
  sqlite3* holder = nullptr;
  if (sqlite3_open(file.c_str(), &holder) != SQLITE_OK) return nullptr;
  Sql(holder, "PRAGMA locking_mode=EXCLUSIVE");
  Sql(holder, "BEGIN EXCLUSIVE");
  return holder;
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A prefs table that is not the game's is damage: moved aside with the file,
// and a fresh one made, whose saves replace their rows.
TEST(PrefsTroubleTest, APrefsTableOfAnotherShapeIsMovedAside) {
  for (const char* table : {"CREATE TABLE prefs(key TEXT, type INTEGER, value)",
                            "CREATE TABLE prefs(name TEXT PRIMARY KEY, v)"}) {
    SCOPED_TRACE(table);
    pp::test::TempDir dir("pp-shape");
    pp::test::TestEngine t;
    const std::string file = dir.path() + "/prefs.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    Sql(db, table);
    sqlite3_close(db);

    auto prefs = Prefs::OpenFile(dir.path());
    const auto errors = Errors(t);
    ASSERT_TRUE(prefs->persistent()) << (errors.empty() ? "" : errors.back());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("its prefs table is not the game's"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
    for (int save = 0; save < 3; ++save) {
      prefs->SetInt("RdStep", save);
      prefs->SetInt("RdLevel", save);
      prefs->Commit();
    }
    EXPECT_EQ(Rows(file), 2);
    int aside = 0;
    for (const std::string& name : Names(dir.path()))
      aside += name.starts_with("prefs.sqlite3.damaged-");
    EXPECT_EQ(aside, 1);
  }
}

// An integer beyond 32 bits (never written by the game) reads clamped, and
// whole through GetStoredInt until the key is written again.
TEST(PrefsTroubleTest, AnIntegerBeyondThirtyTwoBitsIsKeptWholeForItsLine) {
  pp::test::TempDir dir("pp-wide");
  Prefs::OpenFile(dir.path())->SetInt("small", 1);  // makes the table
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  Sql(db,
      "INSERT INTO prefs VALUES('wide', 1, 99999999999999);"
      "INSERT INTO prefs VALUES('low', 1, -99999999999999);"
      "INSERT INTO prefs VALUES('plain', 1, -5)");
  sqlite3_close(db);
  auto prefs = Prefs::OpenFile(dir.path());
  EXPECT_EQ(prefs->GetInt("wide"), 2147483647);
  EXPECT_EQ(prefs->GetStoredInt("wide"), 99999999999999);
  EXPECT_EQ(prefs->GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(prefs->GetStoredInt("low"), -99999999999999);
  EXPECT_EQ(prefs->GetStoredInt("plain"), -5);
  EXPECT_EQ(prefs->GetStoredInt("absent"), 0);
  prefs->SetInt("wide", 3);
  EXPECT_EQ(prefs->GetStoredInt("wide"), 3);
}

// Another program keeps the file locked for good: after a short wait the
// game reads it as it stands, so the saved run can be continued, and says
// that nothing will be saved. It leaves no file of its own behind.
TEST(PrefsTroubleTest, AFileHeldByAnotherProgramIsReadAndNothingIsSaved) {
  pp::test::TempDir dir("pp-held");
  pp::test::TestEngine t;
  Prefs::OpenFile(dir.path())->SetInt("RdProgressCleanFlag", 2);
  const std::vector<std::string> before = Names(dir.path());
  sqlite3* holder = Hold(dir.path() + "/prefs.sqlite3");
  ASSERT_NE(holder, nullptr);

  auto prefs = Prefs::OpenFile(dir.path());
  EXPECT_FALSE(prefs->persistent());
  EXPECT_EQ(prefs->GetInt("RdProgressCleanFlag"), 2);
  const std::string problem = "another program is using " + dir.path() + "/prefs.sqlite3";
  EXPECT_EQ(prefs->savingProblem(), problem);
  EXPECT_EQ(Errors(t), std::vector<std::string>{"prefs: " + problem +
                                                "; the saved game can be continued, but "
                                                "progress and settings will not be saved"});
  EXPECT_FALSE(prefs->unsavedChanges());
  prefs->SetInt("RdProgressCleanFlag", 2);  // the value held: nothing lost
  EXPECT_FALSE(prefs->unsavedChanges());
  prefs->SetInt("RdStep", 3);
  EXPECT_TRUE(prefs->unsavedChanges());
  EXPECT_EQ(prefs->GetInt("RdStep"), 3);
  sqlite3_close(holder);
  EXPECT_EQ(Names(dir.path()), before);
}

// The tables beside the prefs are read from such a file too, so what they
// hold (a streak, a setting) shows while nothing can be saved.
TEST(PrefsTroubleTest, ATableBesideThePrefsIsReadFromAFileHeldByAnotherProgram) {
  pp::test::TempDir dir("pp-held-table");
  pp::test::TestEngine t;
  {
    auto writer = Prefs::OpenFile(dir.path());
    ASSERT_EQ(writer->OpenTable("extra"), Prefs::TableOpen::kReady);
    writer->SetTableValue("extra", "streak", pp::PrefValue(4));
    writer->Commit();
  }
  const std::vector<std::string> before = Names(dir.path());
  sqlite3* holder = Hold(dir.path() + "/prefs.sqlite3");
  ASSERT_NE(holder, nullptr);

  auto prefs = Prefs::OpenFile(dir.path());
  ASSERT_FALSE(prefs->persistent());
  ASSERT_EQ(prefs->OpenTable("extra"), Prefs::TableOpen::kReady);
  const Prefs::Rows& rows = prefs->TableRows("extra");
  ASSERT_EQ(rows.count("streak"), 1u);
  EXPECT_EQ(rows.at("streak"), pp::PrefValue(4));
  EXPECT_FALSE(prefs->unsavedChanges());
  prefs->SetTableValue("extra", "streak", pp::PrefValue(5));
  EXPECT_TRUE(prefs->unsavedChanges());
  sqlite3_close(holder);
  EXPECT_EQ(Names(dir.path()), before);
}

TEST(PrefsTroubleTest, TheDataDirectoryFollowsTheBaseDirectoryRules) {
  struct Case {
    const char *xdg, *home, *passwd;
    std::string dir;
  };
  const Case cases[] = {
      {"/x", "/h", "/p", "/x/pairpath"},
      {"relative/x", "/h", "/p", "/h/.local/share/pairpath"},  // a relative one is ignored
      {"", "/h", "/p", "/h/.local/share/pairpath"},
      {nullptr, nullptr, "/p", "/p/.local/share/pairpath"},  // no HOME: the passwd entry's
      {nullptr, "", "/p", "/p/.local/share/pairpath"},
      {nullptr, nullptr, nullptr, ""},  // no home at all: nothing is saved
      {"x", "h", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Prefs::DataDirFrom(c.xdg, c.home, c.passwd), c.dir)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
}

// While nothing is saved the player sees why on every screen, and quitting
// with changes says they are lost.
TEST(PrefsTroubleTest, ThePlayerIsToldWhileProgressIsNotSaved) {
  pp::test::TestEngine t(std::make_unique<pp::HeadlessBackend>(), 1,
                         Prefs::NotSaving("no home directory was found"));
  t.Frames(1);
  const auto& commands = t.engine().gui().commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].text, "Progress is not being saved: no home directory was found");
  t.engine().prefs().SetInt("SelSoundFlag", 1);
  t.ClearLog();
  t.engine().Quit();
  EXPECT_EQ(Errors(t),
            std::vector<std::string>{"progress could not be saved: no home directory was found"});
}

// Where the host tells the player itself (the browser's page), the game
// draws no line of its own; quitting still says what was lost.
TEST(PrefsTroubleTest, AHostThatTellsThePlayerLeavesTheScreenAlone) {
  pp::test::TestEngine t(std::make_unique<pp::HeadlessBackend>(), 1,
                         Prefs::NotSaving("this browser keeps no storage for the page"));
  t.engine().SetSavingNoticeShown(false);
  t.Frames(1);
  EXPECT_TRUE(t.engine().gui().commands().empty());
  t.engine().prefs().SetInt("SelSoundFlag", 1);
  t.ClearLog();
  t.engine().Quit();
  EXPECT_EQ(Errors(t),
            std::vector<std::string>{
                "progress could not be saved: this browser keeps no storage for the page"});
}

}  // namespace
