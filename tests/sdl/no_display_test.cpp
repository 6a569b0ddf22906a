// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Without a display the game says so in one line and exits 1, instead of
// running unseen on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(NoDisplay, TheGameSaysSoAndExits) {
  pp::test::TempDir dir("pp-nodisplay");
  int status = -1;
  {
    // A display nobody serves; --frames ends a game that ran unseen anyway.
    pp::test::ChildProcess game(PAIRPATH_BINARY,
                                {"--frames", "30", "--data-dir", dir.path() + "/d"},
                                {dir.path() + "/err", {"DISPLAY=:999", "WAYLAND_DISPLAY="}});
    game.CloseInput();
    status = game.Wait();
  }
  std::ifstream in(dir.path() + "/err");
  const std::string err((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(status, 1) << err;
  EXPECT_EQ(err,
            "pairpath: no display found (cannot reach DISPLAY :999); run it with --headless for "
            "no window\n");
}

}  // namespace
