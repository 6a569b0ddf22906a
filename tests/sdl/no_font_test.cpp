// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A machine with no font that draws Latin letters: the game refuses to start
// with one line naming the package, instead of showing blank buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(NoFont, TheGameRefusesToStartAndNamesThePackage) {
  pp::test::TempDir dir("pp-nofont");
  // A fontconfig that knows no font at all.
  const std::string conf = dir.path() + "/fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.path()
                      << "/cache</cachedir></fontconfig>\n";
  const std::string shot = dir.path() + "/shot.png";
  int status = -1;
  {
    pp::test::ChildProcess game(
        PAIRPATH_BINARY, {"--screenshot", shot, "--frames", "1", "--data-dir", dir.path() + "/d"},
        {dir.path() + "/err", {"FONTCONFIG_FILE=" + conf}});
    game.CloseInput();
    status = game.Wait();
  }
  std::ifstream in(dir.path() + "/err");
  const std::string err((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find("pairpath: no font can draw the game's text: install the package "
                     "fonts-dejavu-core\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
