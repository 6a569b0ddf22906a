// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The whole game by keyboard, through the scripted mode of the real binary: the focus
// moves between the buttons shown and Enter presses the focused one, F1 and the help
// picture, the board's cursor, P pausing a stage (Escape does nothing there), and a
// dialog taking the focus.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app_test_support.hpp"

namespace {

using nlohmann::json;

// Runs the script and gives one state per `dump state` in it.
std::vector<json> States(const std::string& script) {
  apptest::TempDir data;
  auto run = apptest::RunScript(data.path(), script);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<json> out;
  for (const std::string& line : apptest::Lines(run.out)) out.push_back(json::parse(line));
  return out;
}

const std::string kToMenu = "until scene == Menu 5\nframes 2\n";

TEST(KeyboardScript, MenuFocusMovesBetweenTheButtonsShownAndEnterPressesTheFocusedOne) {
  struct Step {
    const char* keys;  // keys of one frame
    const char* focus;
  };
  const Step steps[] = {
      {"down", "PbPlayMahjong"},  // the first key shows the focus
      {"down", "PbPlayAnimal"},
      {"tab", "PbPlaySummer"},
      {"shift-tab", "PbPlayAnimal"},
      {"up", "PbPlayMahjong"},
      {"up", "PbSoundOn"},     // the corner switch is above
      {"enter", "PbSoundOn"},  // pressed in the next frame ...
      {"", "PbSoundOff"},      // ... the switch shown in its place takes the focus
      {"down", "PbPlayMahjong"},
      {"down down", "PbPlaySummer"},
      {"enter", "PbPlaySummer"},
      {"", "PbHard"},    // the difficulty page: the button in the same place
      {"f1", "PbHard"},  // no help from the difficulty page
      {"up up", "PbEasy"},
      {"down", "PbMedium"},
      {"tab", "PbHard"},
      {"tab", "PbHome"},
      {"tab", "PbEasy"},  // round again
      {"shift-tab", "PbHome"},
      {"up", "PbHard"},
      {"enter", "PbHard"},
  };
  std::string script = kToMenu;
  for (const Step& s : steps) {
    std::string keys = s.keys;
    for (size_t at = 0; !keys.empty();) {
      const size_t end = keys.find(' ', at);
      script += "key " + keys.substr(at, end - at) + "\n";
      if (end == std::string::npos) break;
      at = end + 1;
    }
    script += "frames 1\ndump state\n";
  }
  script += "frames 2\ndump state\n";
  const std::vector<json> states = States(script);
  ASSERT_EQ(states.size(), std::size(steps) + 1);
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(states[i]["KeyboardPlay.focus"], std::string("MenuGroup/Canvas/") + steps[i].focus)
        << "step " << i << " (" << steps[i].keys << ")";
    EXPECT_EQ(states[i]["KeyboardPlay.cursor"], "screen") << i;
  }
  EXPECT_EQ(states[7]["MenuScript.SelSoundFlag"], false);
  EXPECT_EQ(states[11]["MenuScript.MenuPageIdx"], 1);
  EXPECT_EQ(states[11]["MenuScript.SelStyle"], 2);
  EXPECT_EQ(states[12]["MenuScript.MainPage"], 0);
  EXPECT_EQ(states.back()["scene"], "MainGame");
  EXPECT_EQ(states.back()["MenuScript.SelLevel"], 2);
}

TEST(KeyboardScript, F1OpensTheHelpAndEnterClosesItAsATapWouldThenEscapeQuits) {
  const std::vector<json> states = States(kToMenu +
                                          "key f1\nframes 2\ndump state\n"
                                          "key enter\nframes 2\ndump state\n"  // too soon
                                          "frames 60\nkey enter\nframes 2\ndump state\n"
                                          "key escape\nframes 2\ndump state\n");
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["MenuScript.MainPage"], 4);
  EXPECT_TRUE(states[0]["KeyboardPlay.cursor"].is_null());  // nothing to frame on the picture
  EXPECT_EQ(states[1]["MenuScript.MainPage"], 4);
  EXPECT_EQ(states[2]["MenuScript.MainPage"], 0);
  EXPECT_EQ(states[2]["scene"], "Menu");
  EXPECT_EQ(states[3]["scene"], "Menu");  // the back key quit: no frame ran after it
  EXPECT_EQ(states[3]["frame"], states[2]["frame"].get<int>() + 1);
}

TEST(KeyboardScript, BoardCursorPressesCellsPPausesAndADialogTakesTheFocus) {
  const std::vector<json> states =
      States(kToMenu +
             "click MenuGroup/Canvas/PbPlayMahjong\nframes 2\nclick MenuGroup/Canvas/PbEasy\n"
             "until PlayScript.StartRunFlag == true 10\nframes 200\n"  // past the buttons' guard
             "key left\nframes 1\ndump state\n"                        // shows the cursor
             "key right\nkey up\nframes 1\ndump state\n"
             "key enter\nframes 2\ndump state\n"         // a tap on that cell
             "key escape\nframes 2\ndump state\n"        // nothing
             "key p\nframes 2\ndump state\n"             // P pauses
             "frames 60\nkey p\nframes 2\ndump state\n"  // P resumes
             "until PlayScript.RunStep == 20002 400\nframes 1\ndump state\n"
             "key right\nframes 1\ndump state\n"
             "key enter\nframes 3\ndump state\n");
  ASSERT_EQ(states.size(), 9u);
  const int cols = states[0]["MakeCube.DefMaxX"].get<int>() - 1;
  const int rows = states[0]["MakeCube.DefMaxY"].get<int>() - 1;
  const int x = (cols + 1) / 2, y = (rows + 1) / 2;
  EXPECT_EQ(states[0]["KeyboardPlay.focus"], "cell " + std::to_string(x) + " " + std::to_string(y));
  EXPECT_EQ(states[0]["KeyboardPlay.cursor"], "world");
  EXPECT_EQ(states[1]["KeyboardPlay.focus"],
            "cell " + std::to_string(x + 1) + " " + std::to_string(y + 1));
  EXPECT_EQ(states[2]["MakeCube.SeledCount"], 1);
  EXPECT_EQ(states[3]["PlayScript.PauseFlag"], false);
  EXPECT_EQ(states[3]["scene"], "MainGame");
  EXPECT_EQ(states[4]["PlayScript.PauseFlag"], true);
  EXPECT_EQ(states[5]["PlayScript.PauseFlag"], false);
  // Time up: the shown cursor leaves the board for the dialog's buttons.
  EXPECT_EQ(states[6]["KeyboardPlay.focus"], "FinalGroup/GameOver/Canvas/PbAgain");
  EXPECT_EQ(states[6]["KeyboardPlay.cursor"], "screen");
  EXPECT_EQ(states[7]["KeyboardPlay.focus"], "FinalGroup/GameOver/Canvas/PbHome");
  EXPECT_EQ(states[8]["scene"], "Menu");
}

TEST(KeyboardScript, TabMovesBetweenTheBoardAndTheHudButtonsAndEnterPressesThem) {
  struct Step {
    const char* key;
    int frames;         // run after the key
    const char* focus;  // a HUD button's name, or "" for the board's cell
  };
  const Step steps[] = {
      {"tab", 1, ""},  // the first key shows the board's cursor
      {"tab", 1, "pb_home"},
      {"tab", 1, "pb_hint"},
      {"enter", 40, "pb_hint"},  // a hint, as a click on the button
      {"tab", 1, "pb_reshuffle"},
      {"tab", 1, "pb_pause"},
      {"tab", 1, ""},  // round to the board, its cursor where it was
      {"shift-tab", 1, "pb_pause"},
      {"left", 1, "pb_reshuffle"},
      {"right", 1, "pb_pause"},
      {"enter", 50, "pb_start"},  // paused: the start button in its place keeps the focus
      {"up", 1, ""},
      {"shift-tab", 1, "pb_start"},
      {"enter", 50, "pb_pause"},  // resumed
      {"tab", 1, ""},
      {"tab", 1, "pb_home"},
      {"enter", 3, nullptr},  // home: the menu
  };
  std::string script =
      kToMenu +
      "click MenuGroup/Canvas/PbPlayMahjong\nframes 2\nclick MenuGroup/Canvas/PbEasy\n"
      "until PlayScript.StartRunFlag == true 10\nframes 200\n";
  for (const Step& s : steps)
    script +=
        "key " + std::string(s.key) + "\nframes " + std::to_string(s.frames) + "\ndump state\n";
  apptest::TempDir data;
  const auto run = apptest::RunScript(data.path(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<json> states;
  for (const std::string& line : apptest::Lines(run.out)) states.push_back(json::parse(line));
  ASSERT_EQ(states.size(), std::size(steps));
  const int cols = states[0]["MakeCube.DefMaxX"].get<int>() - 1;
  const int rows = states[0]["MakeCube.DefMaxY"].get<int>() - 1;
  const std::string cell =
      "cell " + std::to_string((cols + 1) / 2) + " " + std::to_string((rows + 1) / 2);
  for (size_t i = 0; i + 1 < std::size(steps); ++i) {
    const std::string want =
        *steps[i].focus ? std::string("MenuGroup/Canvas/") + steps[i].focus : cell;
    EXPECT_EQ(states[i]["KeyboardPlay.focus"], want) << "step " << i << " (" << steps[i].key << ")";
    EXPECT_EQ(states[i]["KeyboardPlay.cursor"], *steps[i].focus ? "screen" : "world") << i;
  }
  EXPECT_NE(run.err.find("OnHint"), std::string::npos) << "the hint was not pressed";
  EXPECT_EQ(states[9]["PlayScript.PauseFlag"], false);
  EXPECT_EQ(states[10]["PlayScript.PauseFlag"], true);
  EXPECT_EQ(states[13]["PlayScript.PauseFlag"], false);
  EXPECT_EQ(states.back()["scene"], "Menu");
}

}  // namespace
