// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Crash safety: the real game killed with SIGKILL at random points of a
// scripted run (inside the frames that store the run among them) and launched
// again. Each time the prefs file must pass SQLite's integrity check, and the
// stored progress must be the one from before the interrupted command or the
// one from after it, never a mix; the menu's Continue offer and the board it
// rebuilds must agree with it.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "crash/game_process.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Every key of the stored progress.
std::vector<std::string> ProgressKeys() {
  std::vector<std::string> keys = {"RdProgressCleanFlag",
                                   "SelNewStep",
                                   "RdLevel",
                                   "RdStyle",
                                   "RdStep",
                                   "RdScore",
                                   "RdTotal",
                                   "RdHint",
                                   "RdReshuffle"};
  for (int y = 0; y < 16; ++y) keys.push_back("RdTabDefBuf" + std::to_string(y));
  keys.push_back("RdColumns");  // the board's size, beside the rows
  keys.push_back("RdRows");
  return keys;
}

bool AdvancesTime(const std::string& command) {
  return command.starts_with("frames") || command.starts_with("until");
}

// The stored progress as the game reads it back: one value per key (null when absent).
using Stored = std::vector<json>;

std::string Queries() {
  std::string text;
  for (const std::string& key : ProgressKeys()) text += "prefs get " + key + "\n";
  return text;
}

// Reads the answers to Queries(); false when the game stopped first.
bool ReadStored(crash::GameProcess& game, Stored& out) {
  out.clear();
  std::string line;
  for (const std::string& key : ProgressKeys()) {
    if (!game.ReadLine(line)) return false;
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains(key)) return false;
    out.push_back(j[key]);
  }
  return true;
}

// A scripted run that stores its progress often, with different boards: it is
// played once through the pipe (reading where the linkable pairs are) and
// written down, so that every later replay does exactly the same.
std::vector<std::string> RecordRun() {
  crash::TempDir dir;
  crash::GameProcess game(dir.path());
  std::vector<std::string> script;
  auto run = [&](const std::string& command) {
    game.Send(command + "\n");
    script.push_back(command);
  };
  // One pair matched: the cells the board's own count remembers.
  auto matchPair = [&] {
    const json s = game.Ask("dump state");
    if (!s.is_object() || s.value("PlayScript.enPairAmounmt", 0) <= 0) return false;
    const auto cell = [&](const char* key) { return std::to_string(s.value(key, 0)); };
    run("tap-cell " + cell("MakeCube.enPairHitX1") + " " + cell("MakeCube.enPairHitY1"));
    run("frames 7");
    run("tap-cell " + cell("MakeCube.enPairHitX2") + " " + cell("MakeCube.enPairHitY2"));
    run("frames 24");
    return true;
  };
  auto homeAndContinue = [&] {
    run("click MenuGroup/Canvas/pb_home");
    run("frames 2");
    run("click MenuGroup/Canvas/PbContinue");
    run("frames 1");
    run("until PlayScript.RunStep == 1008 10");
  };

  run("until scene == Menu 5");
  run("frames 1");
  run("click MenuGroup/Canvas/PbPlayMahjong");
  run("frames 1");
  run("click MenuGroup/Canvas/PbEasy");
  run("frames 1");
  run("until PlayScript.RunStep == 1008 10");
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) matchPair();
    homeAndContinue();
  }
  // Clear the board, then leave from the stage-won dialog: the next stage is
  // stored for a fresh deal.
  for (int i = 0; i < 40 && matchPair(); ++i) {
  }
  run("until PlayScript.RunStep >= 11003 10");
  run("click FinalGroup/MidPass/Canvas/PbHome");
  run("frames 2");
  run("click MenuGroup/Canvas/PbContinue");
  run("frames 1");
  run("until PlayScript.RunStep == 1008 10");
  for (int i = 0; i < 2; ++i) matchPair();
  run("click MenuGroup/Canvas/pb_home");
  run("frames 2");
  // A new run of another tile set and difficulty, stored, continued and lost:
  // the stored run can no longer be continued.
  run("click MenuGroup/Canvas/PbPlayAnimal");
  run("frames 1");
  run("click MenuGroup/Canvas/PbMedium");
  run("frames 1");
  run("until PlayScript.RunStep == 1008 10");
  for (int i = 0; i < 2; ++i) matchPair();
  homeAndContinue();
  run("frames 3000 0.125");
  run("until PlayScript.RunStep == 20002 10");
  run("click FinalGroup/GameOver/Canvas/PbHome");
  run("frames 2");
  game.CloseInput();
  game.Wait();
  return script;
}

// What the replay stored after each command that lets time pass (index 0:
// before the first), and how long each took.
struct Reference {
  std::vector<Stored> stored;
  std::vector<double> seconds;
};

// Sends command i of the script; for a command that lets time pass, reads
// the stored progress after it.
bool Step(crash::GameProcess& game, const std::string& command, Stored* after) {
  game.Send(command + "\n");
  if (!AdvancesTime(command)) return true;
  game.Send(Queries());
  Stored s;
  if (!ReadStored(game, s)) return false;
  if (after) *after = s;
  return true;
}

Reference Replay(const std::vector<std::string>& script) {
  crash::TempDir dir;
  crash::GameProcess game(dir.path());
  Reference ref;
  game.Send(Queries());
  Stored s;
  EXPECT_TRUE(ReadStored(game, s));
  ref.stored.push_back(s);
  for (const std::string& command : script) {
    const auto start = Clock::now();
    if (!Step(game, command, &s)) {
      ADD_FAILURE() << "the replay stopped at: " << command;
      break;
    }
    if (AdvancesTime(command)) {
      ref.stored.push_back(s);
      ref.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
  return ref;
}

bool IntegrityOk(const std::string& file, std::string& why) {
  sqlite3* db = nullptr;
  // Read-write, as the game opens it: a write-ahead log left by the kill is
  // recovered first.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW;
  if (ok) {
    why = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    ok = why == "ok";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return ok;
}

int Int(const json& v) { return v.is_number_integer() ? v.get<int>() : 0; }

// The launched game agrees with what is stored: Continue is offered exactly
// for a run that can go on, and a stored board is rebuilt cell by cell.
void ExpectLaunchAgrees(const std::string& dataDir, const Stored& stored) {
  crash::GameProcess game(dataDir);
  const bool continuable = Int(stored[0]) == 2 && !(Int(stored[1]) == 1 && Int(stored[4]) > 4);
  game.Send("until scene == Menu 5\nframes 2\n");
  const json objects = game.Ask("dump objects MenuGroup/Canvas/PbContinue");
  bool offered = false;
  for (const json& o : objects)
    if (o.value("path", "") == "MenuGroup/Canvas/PbContinue") offered = o.value("active", false);
  EXPECT_EQ(offered, continuable);
  if (!offered || Int(stored[1]) != 0) return;

  game.Send(
      "click MenuGroup/Canvas/PbContinue\nframes 1\n"
      "until PlayScript.ReadyRunFlag == true 10\n");
  const json board = game.Ask("dump board");
  ASSERT_TRUE(board.is_object()) << "no board after Continue";
  const json& kinds = board["kinds"];
  for (size_t y = 0; y < kinds.size() && y < 16; ++y) {
    const std::string row = stored[9 + y].is_string() ? stored[9 + y].get<std::string>() : "";
    for (size_t x = 0; x < kinds[y].size() && x < 16; ++x) {
      const int want = x < row.size() ? row[x] - '0' : 0;
      ASSERT_EQ(kinds[y][x].get<int>(), want) << "cell (" << x << ", " << y << ")";
    }
  }
}

TEST(CrashSafety, KilledAnywhereTheStoreIsWholeAndOneOfTheTwoStates) {
  const std::vector<std::string> script = RecordRun();
  ASSERT_GT(script.size(), 60u);
  const Reference ref = Replay(script);
  ASSERT_EQ(ref.stored.size(), ref.seconds.size() + 1);

  // The commands whose frames store the run (its progress changes there).
  std::vector<size_t> timeCommands, storing;
  for (size_t i = 0; i < script.size(); ++i)
    if (AdvancesTime(script[i])) {
      const size_t n = timeCommands.size();
      timeCommands.push_back(i);
      if (ref.stored[n] != ref.stored[n + 1]) storing.push_back(n);
    }
  ASSERT_GE(storing.size(), 7u);

  std::mt19937 rng(20261222);
  int killed = 0, storingKills = 0, storedBefore = 0, storedAfter = 0;
  const int kTrials = 40;
  for (int trial = 0; trial < kTrials; ++trial) {
    // Half the kills land in a command that stores the run, the rest anywhere.
    const size_t t = trial % 2 == 0 ? storing[rng() % storing.size()]
                                    : static_cast<size_t>(rng() % timeCommands.size());
    crash::TempDir dir;
    {
      crash::GameProcess game(dir.path());
      size_t done = 0;
      for (size_t i = 0; i < timeCommands[t]; ++i) {
        ASSERT_TRUE(Step(game, script[i], nullptr)) << "replay stopped at " << script[i];
        done += AdvancesTime(script[i]);
      }
      ASSERT_EQ(done, t);
      game.Send(script[timeCommands[t]] + "\n" + Queries());
      const double span = 1.2 * ref.seconds[t];
      std::this_thread::sleep_for(
          std::chrono::duration<double>(span * static_cast<double>(rng() % 1000) / 1000.0));
      killed += game.Kill();
    }
    // A kill before the game opened its store leaves no file: nothing was stored.
    const std::string file = dir.path() + "/prefs.sqlite3";
    std::string why;
    if (std::filesystem::exists(file))
      ASSERT_TRUE(IntegrityOk(file, why)) << "trial " << trial << ": " << why;
    else
      ASSERT_EQ(ref.stored[t], ref.stored[0]) << "trial " << trial << ": no prefs file";

    // What the relaunched game reads before its first frame.
    Stored s;
    {
      crash::GameProcess game(dir.path());
      game.Send(Queries());
      ASSERT_TRUE(ReadStored(game, s));
    }
    const bool isBefore = s == ref.stored[t], isAfter = s == ref.stored[t + 1];
    ASSERT_TRUE(isBefore || isAfter)
        << "trial " << trial << ", killed in `" << script[timeCommands[t]]
        << "`: the stored progress is neither the one before nor the one after";
    if (ref.stored[t] != ref.stored[t + 1]) {
      ++storingKills;
      storedBefore += isBefore;
      storedAfter += isAfter;
    }
    ExpectLaunchAgrees(dir.path(), s);
  }
  std::cout << "[crash] " << kTrials << " kills, " << killed << " while the game ran; "
            << storingKills << " in a command that stores the run: " << storedBefore
            << " left the state before it, " << storedAfter << " the state after" << std::endl;
}

}  // namespace
