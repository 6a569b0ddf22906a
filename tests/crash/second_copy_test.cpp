// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A second copy of the game on a data directory another copy is using: it
// says so in one line and leaves with status 1, touching nothing.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "crash/game_process.hpp"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SecondCopy, IsRefusedWithOneLineWhileTheFirstRunsAndWelcomeAfter) {
  crash::TempDir dir, io;
  const std::string data = dir.path() + "/data";
  crash::GameProcess first(data);
  first.Send("prefs set RecordCount0 int 7\n");
  ASSERT_TRUE(first.Ask("prefs get RecordCount0").is_object());  // it runs

  pp::test::ChildProcess second(PAIRPATH_BINARY,
                                {"--headless", "--data-dir", data, "--script", "-"},
                                {io.path() + "/err", {}});
  second.Send("prefs set RecordCount0 int 1\n");
  second.CloseInput();
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(ReadAll(io.path() + "/err"), "pairpath: the game is already running on " + data +
                                             "; only one copy can use it at a time\n");

  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0);
  // Once the first has gone the directory is free again, and the second
  // copy's attempt changed nothing.
  crash::GameProcess third(data);
  EXPECT_EQ(third.Ask("prefs get RecordCount0").value("RecordCount0", 0), 7);
}

#ifdef PAIRPATH_HAVE_SDL
// Whether a process is there and not only a zombie waiting to be reaped.
bool Alive(pid_t pid) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(") ");
  return close != std::string::npos && stat[close + 2] != 'Z';
}

// Polls `done` every 10 ms for at most a minute (a fault would hang the test).
template <typename F>
bool Eventually(F done) {
  for (int i = 0; i < 6000; ++i) {
    if (done()) return true;
    usleep(10 * 1000);
  }
  return done();
}

// The box of a second copy started from a desktop. Without an X display SDL
// shows it through zenity; a stand-in zenity waits as a box does until it is
// closed, and writes its pid where the test finds it.
class SecondCopyBox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() + "/bin");
    const std::string zenity = dir_.path() + "/bin/zenity";
    std::ofstream(zenity) << "#!/bin/sh\necho $$ > " << dir_.path() << "/box.tmp && mv "
                          << dir_.path() << "/box.tmp " << BoxFile() << "\nexec sleep 600\n";
    chmod(zenity.c_str(), 0755);
    first_ = std::make_unique<crash::GameProcess>(Data());
    ASSERT_TRUE(first_->Ask("prefs get RecordCount0").is_object());  // it holds the directory
  }
  void TearDown() override {
    if (const pid_t box = Box(); box > 0) kill(box, SIGKILL);
  }

  std::string Data() const { return dir_.path() + "/data"; }
  std::string BoxFile() const { return dir_.path() + "/box.pid"; }
  pid_t Box() const { return static_cast<pid_t>(std::atoi(ReadAll(BoxFile()).c_str())); }
  std::unique_ptr<pp::test::ChildProcess> Second(const std::string& err) {
    const char* path = std::getenv("PATH");
    return std::make_unique<pp::test::ChildProcess>(
        PAIRPATH_BINARY, std::vector<std::string>{"--data-dir", Data()},
        pp::test::ChildOptions(err, {"PATH=" + dir_.path() + "/bin:" + (path ? path : ""),
                                     "DISPLAY=", "WAYLAND_DISPLAY="}));
  }
  // Waits for the box of `game`; false (the test skipped) when none comes.
  bool BoxShown(pp::test::ChildProcess& game) {
    std::optional<int> ended;
    Eventually([&] { return Box() > 0 || (ended = game.TryWait()).has_value(); });
    return Box() > 0;
  }

  crash::TempDir dir_;
  std::unique_ptr<crash::GameProcess> first_;
  const std::string line_ = "pairpath: the game is already running on " + Data() +
                            "; only one copy can use it at a time\n";
};

// The signals that end the game end it with its box up too, and close the box.
TEST_F(SecondCopyBox, ASignalEndsTheGameAndClosesItsBox) {
  for (int number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(number);
    std::filesystem::remove(BoxFile());
    auto game = Second(dir_.path() + "/err");
    if (!BoxShown(*game)) GTEST_SKIP() << "this SDL shows no box through zenity";
    game->Signal(number);
    std::optional<int> status;
    EXPECT_TRUE(Eventually([&] { return (status = game->TryWait()).has_value(); }));
    EXPECT_EQ(status, 1);
    const pid_t box = Box();
    EXPECT_TRUE(Eventually([&] { return !Alive(box); })) << "the box outlived the game";
    kill(box, SIGKILL);
  }
  EXPECT_EQ(ReadAll(dir_.path() + "/err"), line_ + line_);
}

// Killed outright, the game cannot close its box: the box goes by itself.
TEST_F(SecondCopyBox, AGameKilledOutrightTakesItsBoxAlong) {
  auto game = Second("/dev/null");
  if (!BoxShown(*game)) GTEST_SKIP() << "this SDL shows no box through zenity";
  game->Kill();
  const pid_t box = Box();
  EXPECT_TRUE(Eventually([&] { return !Alive(box); })) << "the box outlived the game";
}

// Started from a terminal: the line and the status there, and no box at all.
TEST_F(SecondCopyBox, FromATerminalTheLineIsShownThereAndNoBox) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  auto game = Second(ptsname(terminal));
  std::optional<int> status;
  Eventually([&] { return Box() > 0 || (status = game->TryWait()).has_value(); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Box(), 0) << "a box was shown";
  char said[512] = {};
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  const ssize_t n = read(terminal, said, sizeof said - 1);
  EXPECT_NE(std::string(said, n > 0 ? static_cast<size_t>(n) : 0).find("already running"),
            std::string::npos);
  close(terminal);
}
#endif

}  // namespace
