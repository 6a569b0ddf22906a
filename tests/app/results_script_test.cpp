// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Results a player can see, through the scripted mode of the real binary: the records on
// the difficulty page, the seconds left beside the bar, and the game-over dialog's score
// and best.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app_test_support.hpp"

namespace {

using nlohmann::json;

// path -> {active, text} of the objects a `dump objects` line lists.
std::map<std::string, std::pair<bool, std::string>> Texts(const std::string& line) {
  std::map<std::string, std::pair<bool, std::string>> out;
  for (const json& o : json::parse(line))
    if (o.contains("text")) out[o["path"]] = {o["active"], o["text"]};
  return out;
}

TEST(ResultsScript, DifficultyPageShowsTheStoredRecords) {
  apptest::TempDir data;
  auto run = apptest::RunScript(data.path(),
                                "prefs set RecordScore1 int 2750\n"
                                "prefs set RecordCount1 int 4\n"
                                "until scene == Menu 5\n"
                                "frames 2\n"
                                "click MenuGroup/Canvas/PbPlayMahjong\n"
                                "frames 2\n"
                                "dump objects MenuGroup/Canvas/Records\n");
  ASSERT_EQ(run.status, 0) << run.err;
  auto texts = Texts(run.out);
  EXPECT_EQ(texts["MenuGroup/Canvas/Records/Easy"],
            std::pair(true, std::string("Easy: best 0 · won 0")));
  EXPECT_EQ(texts["MenuGroup/Canvas/Records/Medium"].second, "Medium: best 2750 · won 4");
  EXPECT_EQ(texts["MenuGroup/Canvas/Records/Hard"].second, "Hard: best 0 · won 0");
}

TEST(ResultsScript, SecondsCountDownAndGameOverShowsScoreAndBestWithoutANewBestMark) {
  apptest::TempDir data;
  auto run = apptest::RunScript(data.path(),
                                "prefs set RecordScore0 int 5000\n"
                                "until scene == Menu 5\n"
                                "frames 2\n"
                                "click MenuGroup/Canvas/PbPlaySummer\n"
                                "frames 2\n"
                                "click MenuGroup/Canvas/PbEasy\n"
                                "until PlayScript.StartRunFlag == true 10\n"
                                "dump objects MenuGroup/Canvas/TextSeconds\n"
                                "frames 30 1\n"  // 30 s of play without a move
                                "frames 1\n"
                                "dump objects MenuGroup/Canvas/TextSeconds\n"
                                "dump state\n"
                                "until PlayScript.RunStep == 20002 400\n"
                                "dump objects FinalGroup/GameOver/Canvas\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = apptest::Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(Texts(lines[0])["MenuGroup/Canvas/TextSeconds"].second, "180");
  // Whole seconds left, rounded up (as of the bar's update earlier in the last frame).
  const double used = json::parse(lines[2])["MenuScript.CurrentRunTime"];
  const int shown = std::stoi(Texts(lines[1])["MenuGroup/Canvas/TextSeconds"].second);
  EXPECT_GT(used, 30);
  EXPECT_GE(shown, 180 - used);
  EXPECT_LT(shown, 180 - used + 1 + 1.0 / 60 + 1e-3);
  auto dialog = Texts(lines[3]);
  EXPECT_EQ(dialog["FinalGroup/GameOver/Canvas/Score"].second, "Score 0");
  EXPECT_EQ(dialog["FinalGroup/GameOver/Canvas/Best"].second, "Best 5000");
  EXPECT_FALSE(dialog["FinalGroup/GameOver/Canvas/NewBest"].first);
}

}  // namespace
