// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The whole game in the scripted mode, from launch: the start-up scene moves
// on to the menu, a tile set and a difficulty start a run, the first stage is
// cleared pair by pair, a bonus card is turned, Next starts the second stage
// and the prize is granted when its clock starts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

class GameFlowTest : public ::testing::Test {
 protected:
  pp::test::TempDir dir_{"pp-flow"};
};

TEST_F(GameFlowTest, LaunchMenuRunStageBonusAndNextStageWithThePrize) {
  // Each dump is read back before the next command, as a program driving the game would.
  pp::test::ScriptedGame game(dir_.path());
  ASSERT_TRUE(game.running());

  // Start -> Menu 0.75 s after launch.
  game.SendLine("until scene == Menu 5");
  json s = game.Ask("dump state");
  ASSERT_TRUE(s.is_object()) << "the game stopped before the menu";
  EXPECT_GE(s["time"].get<double>(), 0.75 - 1e-4);
  EXPECT_LE(s["time"].get<double>(), 0.75 + 1.0 / 60 + 1e-4);
  EXPECT_EQ(s["StartScript.Langauge"], "English");

  // A tile set, then a difficulty: a new easy run.
  game.SendLine("click MenuGroup/Canvas/PbPlayMahjong");
  game.SendLine("frames 1");
  game.SendLine("click MenuGroup/Canvas/PbEasy");
  game.SendLine("until scene == MainGame 5");
  game.SendLine("until PlayScript.StartRunFlag == true 10");
  s = game.Ask("dump state");
  ASSERT_TRUE(s.is_object()) << "the stage did not start";
  EXPECT_EQ(s["MenuScript.SelStyle"], 0);
  EXPECT_EQ(s["MenuScript.SelLevel"], 0);
  EXPECT_EQ(s["PlayScript.CardAmount"], 64);

  // Clear the board: each time, tap the pair the board counted as linkable.
  for (int pairs = 0; pairs <= 40; ++pairs) {
    s = game.Ask("dump state");
    ASSERT_TRUE(s.is_object()) << "the game stopped after " << pairs << " pairs";
    if (s["PlayScript.FinalFlag"] != 0) break;
    game.SendLine("tap-cell " + s["MakeCube.enPairHitX1"].dump() + " " +
                  s["MakeCube.enPairHitY1"].dump());
    game.SendLine("frames 8");
    game.SendLine("tap-cell " + s["MakeCube.enPairHitX2"].dump() + " " +
                  s["MakeCube.enPairHitY2"].dump());
    game.SendLine("frames 20");
  }
  ASSERT_EQ(s["PlayScript.FinalFlag"], 1) << "the stage was not won";
  EXPECT_EQ(s["PlayScript.CardAmount"], 0);

  // The bonus round: four cards; one is turned once the guard has run out.
  game.SendLine("until PlayScript.GameOverType == 210 10");
  game.SendLine("until BonusScript.BusyTime <= 0 2");
  s = game.Ask("dump state");
  ASSERT_TRUE(s.is_object()) << "no bonus round";
  ASSERT_EQ(s["BonusScript.cards"].size(), 4u);
  const std::string card = s["BonusScript.cards"][1];
  const int prize = card.back() - '0';
  game.SendLine("tap-object " + card);
  game.SendLine("frames 1");
  s = game.Ask("dump state");
  EXPECT_EQ(s["BonusScript.SeledFlag"], true);
  EXPECT_EQ(s["PlayScript.SeledBonusFlag"], true);
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], prize);
  game.SendLine("until BonusScript.SeledCardOpened == true 2");

  // Next: the second stage keeps the prize until its clock starts.
  game.SendLine("frames 180");
  game.SendLine("click FinalGroup/MidPass/Canvas/PbNext");
  game.SendLine("until MenuScript.SelStep == 1 5");
  s = game.Ask("dump state");
  ASSERT_TRUE(s.is_object()) << "Next did not start the second stage";
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], prize);
  game.SendLine("until PlayScript.StartRunFlag == true 10");
  s = game.Ask("dump state");
  ASSERT_TRUE(s.is_object()) << "the second stage did not start";
  EXPECT_EQ(s["PlayScript.SeledBonusValue"], -1);
  if (prize <= 3) {
    const float seconds = 5.0f * static_cast<float>(prize + 1);
    EXPECT_NEAR(s["MenuScript.CurrentRunTime"].get<float>(), -seconds, 0.05f);
  } else {
    EXPECT_EQ(s[prize == 4 ? "MenuScript.HintCount" : "MenuScript.ReshuffleCount"], 4);
  }

  // Each start of a stage showed the interstitial loaded on arrival in the menu.
  const json ads = game.Ask("dump ads");
  int shows = 0;
  for (const json& call : ads) shows += call.get<std::string>().rfind("Show interstitial", 0) == 0;
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
