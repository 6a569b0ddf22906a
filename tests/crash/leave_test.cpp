// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Leaving from outside: the real game sent a signal, or losing its display, in
// the middle of a stage. Each time it leaves as closing the window does: the
// quit hooks store the unfinished run, and the status is 0.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "crash/game_process.hpp"

extern char** environ;

namespace {

using nlohmann::json;

// An integer in a prefs file, read the way the game stores it.
std::optional<int> StoredInt(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  const std::string file = dataDir + "/prefs.sqlite3";
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Into the first stage of an easy run, its tiles face up; true once the game
// has answered, so that it is there when the test goes on.
bool IntoAStage(pp::test::ChildProcess& game) {
  game.Send(
      "until scene == Menu 5\n"
      "frames 1\n"
      "click MenuGroup/Canvas/PbPlayMahjong\n"
      "frames 1\n"
      "click MenuGroup/Canvas/PbEasy\n"
      "frames 1\n"
      "until PlayScript.RunStep == 1008 20\n");
  const json state = game.Ask("dump state");
  return state.is_object() && state.value("PlayScript.RunStep", 0) == 1008;
}

struct Leaving {
  int signal;
  const char* name;
};

class SignalLeave : public ::testing::TestWithParam<Leaving> {};

// The script's input stays open: the game must not wait for more of it.
TEST_P(SignalLeave, ScriptedGameStoresTheRunAndLeavesAtOnce) {
  crash::TempDir dir;
  crash::GameProcess game(dir.path());
  ASSERT_TRUE(IntoAStage(game));
  EXPECT_FALSE(StoredInt(dir.path(), "RdProgressCleanFlag").has_value());
  game.Signal(GetParam().signal);
  EXPECT_EQ(game.Wait(), 0) << GetParam().name << " did not leave as closing the window does";
  EXPECT_EQ(StoredInt(dir.path(), "RdProgressCleanFlag"), 2) << GetParam().name;
  EXPECT_EQ(StoredInt(dir.path(), "RdStep"), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalLeave,
                         ::testing::Values(Leaving{SIGTERM, "SIGTERM"}, Leaving{SIGINT, "SIGINT"},
                                           Leaving{SIGHUP, "SIGHUP"}, Leaving{SIGQUIT, "SIGQUIT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Self-play without a window and without a script: a plain frame loop.
TEST(SignalLeave, HeadlessSelfPlayLeavesOnSigterm) {
  crash::TempDir dir;
  pp::test::ChildProcess game(PAIRPATH_BINARY, {"--headless", "--autoplay", "--runs", "1000",
                                                "--data-dir", dir.path(), "--seed", "3"});
  // The prefs file is opened after the handlers are in place.
  for (int i = 0; i < 3000 && !std::filesystem::exists(dir.path() + "/prefs.sqlite3"); ++i)
    usleep(10 * 1000);
  game.Signal(SIGTERM);
  // Its summary line comes once it has left.
  std::string line;
  EXPECT_TRUE(game.ReadLine(line));
  EXPECT_TRUE(line.starts_with("autoplay: ")) << line;
  EXPECT_EQ(game.Wait(), 0);
}

// A closed or full stdout or stderr never ends the game. A stderr nobody
// reads (a pager that was quit): the game plays on, says so once where it
// still can (`dump log` here), and stores the run when it leaves.
TEST(ClosedOutput, AStderrNobodyReadsLeavesTheGamePlayingAndTheRunStored) {
  crash::TempDir dir;
  pp::test::ChildOptions options;
  options.stderrReaderGone = true;
  pp::test::ScriptedGame game(dir.path(), 5, {}, options);
  ASSERT_TRUE(IntoAStage(game));
  const json log = game.Ask("dump log");
  int said = 0;
  for (const json& line : log)
    if (line.value("text", "")
            .starts_with("the log cannot be written to the standard error "
                         "(Broken pipe)")) {
      EXPECT_TRUE(line.value("error", false));
      ++said;
    }
  EXPECT_EQ(said, 1) << log.dump();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(StoredInt(dir.path(), "RdProgressCleanFlag"), 2);
}

// Without a script, the one line goes to stdout.
TEST(ClosedOutput, AStderrNobodyReadsIsNamedOnStdoutByAFramesRun) {
  crash::TempDir dir;
  pp::test::ChildOptions options;
  options.stderrReaderGone = true;
  pp::test::ChildProcess game(PAIRPATH_BINARY,
                              {"--headless", "--frames", "120", "--data-dir", dir.path()}, options);
  EXPECT_EQ(game.ReadAll(),
            "pairpath: the log cannot be written to the standard error (Broken pipe); its lines "
            "are dropped\n");
  EXPECT_EQ(game.Wait(), 0);
}

// A packager's `pairpath --autoplay 2>&1 | head`: the lost log is no broken
// invariant, and the status stays the one of the play.
TEST(ClosedOutput, AutoplayWithAStderrNobodyReadsFindsNothingBroken) {
  crash::TempDir dir;
  pp::test::ChildOptions options;
  options.stderrReaderGone = true;
  pp::test::ChildProcess game(
      PAIRPATH_BINARY, {"--headless", "--autoplay", "--frames", "600", "--data-dir", dir.path()},
      options);
  const std::string out = game.ReadAll();
  EXPECT_EQ(game.Wait(), 0) << out;
  EXPECT_NE(out.find(", 0 broken\n"), std::string::npos) << out;
}

// A script whose reader has gone (`| head`): the dump that cannot be written
// ends the script with status 6 and one line, and the run is stored.
TEST(ClosedOutput, ADumpNobodyReadsEndsTheScriptWith6AndTheRunStored) {
  crash::TempDir dir, io;
  pp::test::ScriptedGame game(dir.path(), 5, {}, {io.path() + "/err", {}});
  ASSERT_TRUE(IntoAStage(game));
  game.CloseOutput();
  game.Send("dump state\nframes 10\n");
  EXPECT_EQ(game.Wait(), 6);
  EXPECT_EQ(StoredInt(dir.path(), "RdProgressCleanFlag"), 2);
  EXPECT_NE(ReadAll(io.path() + "/err").find("line 9: the dump could not be written (Broken pipe)"),
            std::string::npos)
      << ReadAll(io.path() + "/err");
}

// Output to a full disk: status 6 and a line saying so, not 0.
TEST(ClosedOutput, OutputToAFullDiskExitsWith6) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    std::string said;
  };
  crash::TempDir dir;
  const Case cases[] = {
      {{"--headless", "--data-dir", dir.path(), "--script", "-"},
       "until scene == Menu 5\ndump state\nquit\n",
       "line 2: the dump could not be written (No space left on device)\n"},
      {{"--version"}, "", "pairpath: the text could not be written (No space left on device)\n"},
  };
  for (const Case& c : cases) {
    crash::TempDir io;
    pp::test::ChildOptions options(io.path() + "/err", {});
    options.stdoutFile = "/dev/full";
    pp::test::ChildProcess game(PAIRPATH_BINARY, c.args, options);
    game.Send(c.script);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 6) << c.args[0];
    const std::string err = ReadAll(io.path() + "/err");
    EXPECT_TRUE(err.ends_with(c.said)) << err;
  }
}

// What the process waits for in the kernel ("wait_for_partner": opening a
// FIFO that has no other end yet); empty when that cannot be read.
std::string WaitChannel(pid_t pid) {
  std::string channel = ReadAll("/proc/" + std::to_string(pid) + "/wchan");
  return channel == "0" ? "" : channel;
}

// A script FIFO nobody has opened yet: the game waits in the open, and a
// signal there leaves as a signal does anywhere, with 0.
TEST(SignalLeave, WaitingForAScriptFifoLeavesOnSigterm) {
  crash::TempDir dir;
  const std::string fifo = dir.path() + "/script";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  pp::test::ChildProcess game(PAIRPATH_BINARY,
                              {"--headless", "--data-dir", dir.path() + "/data", "--script", fifo});
  std::string channel;
  for (int i = 0; i < 3000 && (channel = WaitChannel(game.pid())) != "wait_for_partner"; ++i)
    usleep(10 * 1000);
  if (channel != "wait_for_partner") GTEST_SKIP() << "cannot see the game wait: " << channel;
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
}

#ifdef PAIRPATH_HAVE_SDL
// A private X server; empty display name when Xvfb cannot be started.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,  "-nolisten",
                                     "tcp",  "-screen",    "0", "800x1000x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() { Stop(); }
  const std::string& display() const { return display_; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A scripted game in a window of the given X server, its errors kept in DIR.
pp::test::ChildProcess ScriptedWindow(const XServer& x, const crash::TempDir& dir) {
  return pp::test::ChildProcess(PAIRPATH_BINARY,
                                {"--script", "-", "--renderer", "software", "--mute", "--seed", "5",
                                 "--data-dir", dir.path()},
                                {dir.path() + "/stderr", {"DISPLAY=" + x.display()}});
}

TEST(DisplayLeave, LostXServerStoresTheRunAndLeaves) {
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "Xvfb cannot be started on this machine";
  crash::TempDir dir;
  pp::test::ChildProcess game = ScriptedWindow(x, dir);
  ASSERT_TRUE(IntoAStage(game)) << ReadAll(dir.path() + "/stderr");
  x.Stop();
  // The game notices at its next frame, with the script still open.
  game.Send("frames 100000\n");
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(StoredInt(dir.path(), "RdProgressCleanFlag"), 2);
}

// In a window the script's input stays open too.
TEST(DisplayLeave, ScriptedWindowLeavesOnSighupWithoutWaitingForTheScript) {
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "Xvfb cannot be started on this machine";
  crash::TempDir dir;
  pp::test::ChildProcess game = ScriptedWindow(x, dir);
  ASSERT_TRUE(IntoAStage(game)) << ReadAll(dir.path() + "/stderr");
  game.Signal(SIGHUP);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(StoredInt(dir.path(), "RdProgressCleanFlag"), 2);
}
#endif

}  // namespace
