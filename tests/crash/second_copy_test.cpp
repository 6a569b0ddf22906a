// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A second copy of the game on a data directory another copy is using: it
// says so in one line and leaves with status 1, touching nothing.
#include <fstream>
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

}  // namespace
