// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Whole runs of the real game in its scripted mode, driven through a pipe: the game's own
// hint (the pair the board remembers) is the only source of moves.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

// The game in scripted mode, one command per line on its stdin, one JSON line per dump on
// its stdout; its stderr goes to stderr.log in the data directory.
class Game : public pp::test::ChildProcess {
 public:
  explicit Game(const std::string& dataDir)
      : ChildProcess(PAIRPATH_BINARY, {"--headless", "--script", "-", "--data-dir", dataDir},
                     {dataDir + "/stderr.log", {}}) {}

  void Do(const std::string& line) { SendLine(line); }
  json Ask(const std::string& line) {
    json answer = ChildProcess::Ask(line);
    if (answer.is_null() || answer.is_discarded())
      ADD_FAILURE() << "the game stopped before answering: " << line;
    return answer;
  }
};

class FullRunTest : public ::testing::Test {
 protected:
  static void NewEasyRun(Game& g) {
    g.Do("until scene == Menu 3");
    g.Do("frames 10");
    g.Do("click MenuGroup/Canvas/PbPlayMahjong");
    g.Do("frames 10");
    g.Do("click MenuGroup/Canvas/PbEasy");
    g.Do("until scene == MainGame 3");
  }

  // Matches up to `pairs` pairs by tapping the pair the board's count remembers; stops when
  // the stage ends. Returns the state after the last move.
  static json PlayPairs(Game& g, int pairs) {
    json s;
    for (int taken = 0, guard = 0; taken < pairs && guard < 400; ++guard) {
      s = g.Ask("dump state");
      if (s.is_null() || s["PlayScript.FinalFlag"] != 0) break;
      const int x1 = s["MakeCube.enPairHitX1"], y1 = s["MakeCube.enPairHitY1"];
      const int x2 = s["MakeCube.enPairHitX2"], y2 = s["MakeCube.enPairHitY2"];
      if (x1 < 0 || s["PlayScript.enPairAmounmt"] == 0) {  // the board deals again
        g.Do("frames 30");
        continue;
      }
      g.Do("tap-cell " + std::to_string(x1) + " " + std::to_string(y1));
      g.Do("frames 8");
      g.Do("tap-cell " + std::to_string(x2) + " " + std::to_string(y2));
      g.Do("frames 30");
      ++taken;
    }
    return g.Ask("dump state");
  }

  // The name of one of the bonus cards on the table ("Bonus_<round>_<card>_<prize>").
  static std::string ACard(Game& g) {
    std::vector<std::string> cards;
    for (const json& o : g.Ask("dump objects")) {
      const std::string name = o["name"];
      if (name.rfind("Bonus_", 0) == 0) cards.push_back(name);
    }
    return cards.size() > 1 ? cards[1] : "";
  }

  pp::test::TempDir dirHolder_{"pp-play"};
  const std::string dir_ = dirHolder_.path();
};

TEST_F(FullRunTest, AWholeEasyRunPlayedWithTheHintEndsWithTheRecordWritten) {
  Game g(dir_);
  NewEasyRun(g);
  for (int stage = 0; stage < 5; ++stage) {
    g.Do("until PlayScript.StartRunFlag == true 10");
    const json start = g.Ask("dump state");
    EXPECT_EQ(start["PlayScript.SelLevelName"], "E-" + std::to_string(stage + 1));
    const json end = PlayPairs(g, 1000);
    ASSERT_EQ(end["PlayScript.FinalFlag"], 1) << "stage " << stage;
    EXPECT_EQ(end["PlayScript.CardAmount"], 0);
    if (stage == 4) break;

    // The bonus round: a card once the cards have landed, then Next.
    g.Do("until PlayScript.GameOverType == 210 10");
    g.Do("frames 40");
    const std::string card = ACard(g);
    ASSERT_FALSE(card.empty());
    g.Do("tap-object " + card);
    g.Do("until PlayScript.RunStep == 11009 20");
    const json won = g.Ask("dump state");
    const int prize = won["PlayScript.SeledBonusValue"];
    EXPECT_EQ(prize, card.back() - '0');
    g.Do("click FinalGroup/MidPass/Canvas/PbNext");
    g.Do("frames 2");
    g.Do("until PlayScript.StartRunFlag == true 10");
    const json next = g.Ask("dump state");
    if (prize <= 3)
      EXPECT_EQ(next["MenuScript.CurrentRunTime"], -5.0 * (prize + 1));
    else
      EXPECT_EQ(next[prize == 4 ? "MenuScript.HintCount" : "MenuScript.ReshuffleCount"], 4);
    EXPECT_EQ(next["MenuScript.CurrentTotalScore"], won["MenuScript.CurrentTotalScore"]);
  }

  // The last stage: the time left becomes points, then the record.
  const json cleared = g.Ask("dump state");
  g.Do("until PlayScript.RunStep == 12005 30");
  const json done = g.Ask("dump state");
  const int chunks = done["PlayScript.ExtraTimerCount"];
  EXPECT_GT(chunks, 0);
  EXPECT_EQ(done["MenuScript.CurrentTotalScore"],
            cleared["MenuScript.CurrentTotalScore"].get<int>() + 100 * chunks);
  EXPECT_EQ(done["PlayScript.GameOverType"], 290);
  EXPECT_EQ(g.Ask("prefs get RecordCount0")["RecordCount0"], 1);
  EXPECT_EQ(g.Ask("prefs get RecordScore0")["RecordScore0"], done["MenuScript.CurrentTotalScore"]);
  EXPECT_EQ(g.Ask("prefs get RdProgressCleanFlag")["RdProgressCleanFlag"], 1);
  // The run-won dialog shows the run's score, now also the best, with the new-best mark.
  const std::string total = std::to_string(done["MenuScript.CurrentTotalScore"].get<int>());
  std::map<std::string, json> dialog;
  for (const json& o : g.Ask("dump objects FinalGroup/FinalPass/Canvas/")) dialog[o["name"]] = o;
  EXPECT_EQ(dialog["Score"]["text"], "Score " + total);
  EXPECT_EQ(dialog["Best"]["text"], "Best " + total);
  EXPECT_EQ(dialog["NewBest"]["active"], true);
  EXPECT_EQ(g.Quit(), 0);
}

TEST_F(FullRunTest, KeysTurnABonusCardAndGoOnToTheNextStage) {
  Game g(dir_);
  NewEasyRun(g);
  g.Do("until PlayScript.StartRunFlag == true 10");
  ASSERT_EQ(PlayPairs(g, 1000)["PlayScript.FinalFlag"], 1);
  g.Do("until PlayScript.RunStep == 11004 10");  // a card may be turned now
  g.Do("frames 40");
  // The round is short: the first key acts, from the first card from the left
  // (the pairs were played by taps, so no cursor showed before).
  g.Do("key right");
  g.Do("frames 1");
  const json first = g.Ask("dump state");
  const json cards = first["BonusScript.cards"];
  // The cards are dealt from the right.
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(first["KeyboardPlay.focus"], cards[2]);
  EXPECT_EQ(first["KeyboardPlay.cursor"], "world");
  g.Do("key right");
  g.Do("frames 1");
  EXPECT_EQ(g.Ask("dump state")["KeyboardPlay.focus"], cards[1]);
  g.Do("key enter");
  g.Do("until PlayScript.RunStep == 11009 20");
  const json won = g.Ask("dump state");
  const std::string card = cards[1];
  EXPECT_EQ(won["PlayScript.SeledBonusValue"], card.back() - '0');
  // Once the cards go the focus is on the dialog's way on.
  EXPECT_EQ(won["KeyboardPlay.focus"], "FinalGroup/MidPass/Canvas/PbNext");
  g.Do("key enter");
  g.Do("frames 2");
  g.Do("until PlayScript.StartRunFlag == true 10");
  EXPECT_EQ(g.Ask("dump state")["PlayScript.SelLevelName"], "E-2");
  EXPECT_EQ(g.Quit(), 0);
}

TEST_F(FullRunTest, HomeInStageTwoThenContinueInANewProcessFindsTheSameBoard) {
  json before, board;
  {
    Game g(dir_);
    NewEasyRun(g);
    g.Do("until PlayScript.StartRunFlag == true 10");
    PlayPairs(g, 1000);
    g.Do("until PlayScript.RunStep == 11009 20");
    g.Do("click FinalGroup/MidPass/Canvas/PbNext");
    g.Do("frames 2");
    g.Do("until PlayScript.StartRunFlag == true 10");
    PlayPairs(g, 3);
    g.Do("frames 30");  // the last shift has settled
    board = g.Ask("dump board")["kinds"];
    before = g.Ask("dump state");
    g.Do("click MenuGroup/Canvas/pb_home");
    g.Do("until scene == Menu 3");
    EXPECT_EQ(g.Ask("prefs get RdStep")["RdStep"], 1);
    EXPECT_EQ(g.Ask("prefs get RdProgressCleanFlag")["RdProgressCleanFlag"], 2);
    EXPECT_EQ(g.Quit(), 0);
  }
  Game g(dir_);
  g.Do("until scene == Menu 3");
  g.Do("frames 10");
  g.Do("click MenuGroup/Canvas/PbContinue");
  g.Do("until scene == MainGame 3");
  g.Do("until PlayScript.StartRunFlag == true 10");
  EXPECT_EQ(g.Ask("dump board")["kinds"], board);
  const json after = g.Ask("dump state");
  EXPECT_EQ(after["PlayScript.SelLevelName"], "E-2");
  EXPECT_EQ(after["PlayScript.CardAmount"], before["PlayScript.CardAmount"]);
  EXPECT_EQ(after["MenuScript.CurrentTotalScore"], before["MenuScript.CurrentTotalScore"]);
  EXPECT_EQ(after["MenuScript.HintCount"], before["MenuScript.HintCount"]);
  EXPECT_EQ(g.Quit(), 0);
}

// A layout the game never writes (a character outside the tile set, a short
// row) could never be cleared: the same stage is dealt afresh, and one error
// line names the row as stored.
TEST_F(FullRunTest, ContinuingADamagedLayoutDealsTheSameStageAfresh) {
  Game g(dir_);
  g.Do("prefs set RdProgressCleanFlag int 2");
  g.Do("prefs set RdLevel int 0");
  g.Do("prefs set RdStep int 1");
  g.Do("prefs set SelNewStep int 0");
  g.Do("prefs set RdTabDefBuf1 string 0111z22000000000");
  g.Do("prefs set RdTabDefBuf2 string 033");
  g.Do("until scene == Menu 3");
  g.Do("frames 10");
  g.Do("click MenuGroup/Canvas/PbContinue");
  g.Do("until scene == MainGame 3");
  g.Do("until PlayScript.StartRunFlag == true 10");
  const json state = g.Ask("dump state");
  EXPECT_EQ(state["PlayScript.SelLevelName"], "E-2");
  EXPECT_EQ(state["PlayScript.CardAmount"], 64);
  std::vector<std::string> errors;
  for (const json& line : g.Ask("dump log"))
    if (line["error"] == true) errors.push_back(line["text"]);
  EXPECT_EQ(errors, std::vector<std::string>{"ReadProcress: stored RdTabDefBuf1 "
                                             "\"0111z22000000000\" has cell 4 outside the tile "
                                             "set; stage 1 is dealt afresh"});
  PlayPairs(g, 5);
  g.Do("frames 120");
  const json s = g.Ask("dump state");
  EXPECT_EQ(s["scene"], "MainGame");
  EXPECT_EQ(g.Quit(), 0);
}

}  // namespace
