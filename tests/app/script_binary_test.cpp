// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Small scripts run end to end through the real binary: prefs across runs,
// the state dump's shared fields, frames and time, scene loads, exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/script.hpp"
#include "app_test_support.hpp"

namespace {

using nlohmann::json;

TEST(ScriptBinary, PrefsSetInOneRunAreReadInTheNext) {
  // Both runs share this directory. The second process can only know the values by reading what
  // the first one stored there.
  apptest::TempDir data;
  // No frame runs: the end of the script quits, and quitting commits.
  auto first = apptest::RunScript(data.path(),
                                  "prefs set RdStep int -3\n"
                                  "prefs set Speed float 0.25\n"
                                  "prefs set Name string two words\n"
                                  "prefs set Empty string \"\"\n");
  // Stops here when the first run failed, since the reads below would then only report a lack of
  // stored values.
  ASSERT_EQ(first.status, 0) << first.err;

  auto second = apptest::RunScript(data.path(),
                                   "prefs get RdStep\nprefs get Speed\nprefs get Name\n"
                                   "prefs get Empty\nprefs get Absent\n");
  // Each `prefs get` prints one JSON object on its own line, in script order. The values keep the
  // type they were set with, and a key that was never set prints null, which keeps it apart from
  // the stored empty string.
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(
      apptest::Lines(second.out),
      (std::vector<std::string>{R"({"RdStep":-3})", R"({"Speed":0.25})", R"({"Name":"two words"})",
                                R"({"Empty":""})", R"({"Absent":null})"}));
}

TEST(ScriptBinary, DumpStateHasTheSharedFieldsWithTheirInitialValues) {
  apptest::TempDir data;
  // No `frames` line comes first, so the dump shows frame 0, time 0.0 and the scene still at
  // Start.
  auto run = apptest::RunScript(data.path(), "dump state\n");
  ASSERT_EQ(run.status, 0) << run.err;
  json state = json::parse(run.out);

  // The JSON library compares integers and floats by value but never treats a boolean as equal to
  // a number. Writing `false` or `0` here therefore also checks the type of the field, while `0`
  // and `0.0` are interchangeable.
  const std::pair<const char*, json> expected[] = {
      {"MenuScript.CurrentScore", 0},
      {"MenuScript.CurrentTotalScore", 0},
      {"MenuScript.ReshuffleCount", 0},
      {"MenuScript.HintCount", 0},
      {"MenuScript.SelStyle", 0},
      {"MenuScript.SelLevel", 0},
      {"MenuScript.SelStep", 0},
      {"MenuScript.SelNewStep", 0},
      {"MenuScript.SelSoundFlag", true},
      {"MenuScript.SelContinueFlag", false},
      {"MenuScript.CurrentRunTime", 0.0},
      {"MenuScript.SavedFileFlag", false},
      {"PlayScript.FinalFlag", 0},
      {"PlayScript.enPairAmounmt", 0},
      {"PlayScript.CardAmount", 0},
      {"PlayScript.ReadyRunFlag", false},
      {"PlayScript.PauseFlag", false},
      {"PlayScript.ProgressCleanFlag", 1},
      {"PlayScript.SeledBonusFlag", false},
      {"PlayScript.SeledBonusValue", -1},
      {"PlayScript.PlayAudioIndex", -1},
      {"PlayScript.DirectNextPlay", false},
      {"MakeCube.ShowHintTime", 0.0},
      {"MakeCube.MasterX", 0.0},
      {"MakeCube.MasterZ", 0.0},
      {"MakeCube.MasterRot", 0},
      {"MakeCube.DefMaxX", 0},
      {"MakeCube.DefMaxY", 0},
      {"MakeCube.RepTime", 0.0},
      {"MakeCube.BusyTime", 0.0},
      {"MakeCube.enPairAmounmt", 0},
      {"MakeCube.SeledCount", 0},
      {"BonusScript.SeledFlag", false},
      {"BonusScript.SeledCardOpened", false},
      {"StartScript.AD_BANNER_ID", "pairpath-local/banner"},
      {"StartScript.AD_INTER_ID", "pairpath-local/interstitial"},
      {"StartScript.AD_REWARD_ID", ""},
      {"StartScript.APP_ID", "pairpath-local~app"},
      {"StartScript.TEST_ID", ""},
      {"StartScript.BannerViewCloseFlag", false},
      {"StartScript.BannerViewReloadFlag", false},
      {"StartScript.InterstitialShowFlag", false},
      {"StartScript.InterstitialReloadFlag", false},
      {"scene", "Start"},
      {"frame", 0},
      {"time", 0.0},
  };
  for (const auto& [key, value] : expected) {
    // Has to come before the lookup: `state` is not const, so indexing it with an absent key would
    // insert a null, and the failure would read as a wrong value.
    ASSERT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state[key], value) << key;
  }
  // The start-up scene's set-up may already have filled these in.
  EXPECT_TRUE(state["StartScript.Langauge"].is_string());
  EXPECT_TRUE(state["StartScript.outputMessage"].is_string());
  EXPECT_TRUE(state["StartScript.SystemNowYear"].is_number_integer());
  EXPECT_EQ(state["MenuScript.TabDefBuf"], json(std::vector<int>(310, 0)));
  // Grids are 50 columns of 50 cells, and start empty.
  EXPECT_EQ(state["MakeCube.childCubeObjType"],
            json(std::vector<std::vector<int>>(50, std::vector<int>(50, 0))));
  // Both remaining grids are compared with the one just checked, so all three must be 50 by 50
  // zeros.
  EXPECT_EQ(state["MakeCube.TabDef"], state["MakeCube.childCubeObjType"]);
  EXPECT_EQ(state["MakeCube.childCubeObjIdx"], state["MakeCube.childCubeObjType"]);
  // Object references that point at nothing are dumped as null, and the list keeps its full length
  // of 500.
  EXPECT_EQ(state["MakeCube.childCubeObj"], json(std::vector<std::nullptr_t>(500, nullptr)));
  EXPECT_EQ(state["BonusScript.childCubeObj"], json(std::vector<std::nullptr_t>(5, nullptr)));
  // Entries 33 and 34 sit on either side of the point where the numbering stops: index 33 holds
  // 34, and the next entry is already 0.
  EXPECT_EQ(state["MakeCube.TabDefInit"][33], 34);
  EXPECT_EQ(state["MakeCube.TabDefInit"][34], 0);
}

TEST(ScriptBinary, CommandLineSetsTheAdvertIdsAndTheLanguage) {
  apptest::TempDir data;
  // An `until` that does not hold ends the run with a failing status, so the exit status alone
  // proves all four values. The identifiers get a limit of 0 and must be right before any frame
  // runs. The language gets up to one second, and `ChineseTraditional` has to arrive as `Chinese`.
  auto run = apptest::RunScript(data.path(),
                                "until StartScript.AD_BANNER_ID == unit/b 0\n"
                                "until StartScript.AD_INTER_ID == unit/i 0\n"
                                "until StartScript.APP_ID == app~1 0\n"
                                "until StartScript.Langauge == Chinese 1\n",
                                {"--ad-banner-id", "unit/b", "--ad-interstitial-id", "unit/i",
                                 "--ad-app-id", "app~1", "--language", "ChineseTraditional"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScriptBinary, FramesAndUntilAdvanceFrameAndTime) {
  apptest::TempDir data;
  auto run = apptest::RunScript(data.path(),
                                "frames 60\ndump state\n"
                                "frames 10 0.5\ndump state\n"
                                "until frame >= 100 2\ndump state\n");
  ASSERT_EQ(run.status, 0) << run.err;
  auto lines = apptest::Lines(run.out);
  // Guards the loop below, which indexes exactly three lines.
  ASSERT_EQ(lines.size(), 3u);
  // Without a step length a frame lasts 1/60 s, so 60 frames give 1.0. Ten frames of 0.5 s add 5
  // and give 6.0. The `until` then needs 30 default frames to get from 70 to 100, which adds 0.5
  // and stays within its limit of 2 s.
  const std::pair<int, double> expected[] = {{60, 1.0}, {70, 6.0}, {100, 6.5}};
  for (size_t i = 0; i < 3; ++i) {
    json state = json::parse(lines[i]);
    EXPECT_EQ(state["frame"], expected[i].first);
    // The time is a sum of many small steps, so it is compared with a tolerance, while the frame
    // count must match exactly.
    EXPECT_NEAR(state["time"].get<double>(), expected[i].second, 1e-4);
  }
}

TEST(ScriptBinary, LoadSceneHappensAtTheEndOfTheNextFrame) {
  apptest::TempDir data;
  // A limit of 0 tests a condition without running a frame. The first `until` therefore proves
  // that the load is only queued, and the second that a single frame was enough to carry it out. A
  // load done at once would fail on the second line.
  auto run = apptest::RunScript(data.path(),
                                "load-scene MainGame\n"
                                "until scene == Start 0\n"
                                "frames 1\n"
                                "until scene == MainGame 0\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScriptBinary, MalformedLineExitsWith2AndNamesTheLine) {
  // The cases cover an unknown command, absent, surplus and mistyped arguments, a step length of
  // zero, an unknown operator or value type, and an unclosed quote.
  const char* cases[] = {
      "jump 3",
      "frames",
      "frames x",
      "frames 1 0",
      "frames 1 2 3",
      "until frame == 1",
      "until frame ~ 1 5",
      "until frame == 1 soon",
      "tap 1",
      "tap-cell 1 y",
      "prefs set k int 1.5",
      "prefs set k bool 1",
      "prefs get",
      "send Main",
      "send Main Msg pos 1,2",
      "dump",
      "dump everything",
      "back now",
      "click \"unclosed",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    apptest::TempDir data;
    auto run =
        apptest::RunScript(data.path(), std::string("# a comment\n\n") + line + "\nframes 1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 3: expected "), std::string::npos) << run.err;
  }
}

TEST(ScriptBinary, CommandThatCannotBeCarriedOutExitsWith3) {
  // The first case shows how the limit is counted: one frame has run already, and 0.5 s at 1/60 s
  // a frame adds 30, so the message reports frame 31.
  const std::pair<const char*, const char*> cases[] = {
      {"until frame > 1000 0.5",
       "line 2: until frame > 1000: it still does not hold after 0.5 s (frame is 31)"},
      {"until NoSuchField == 1 0", "there is no field NoSuchField"},
      {"click No/Such/Button", "line 2: no button No/Such/Button"},
      {"tap-object NoSuchObject", "line 2: no object NoSuchObject"},
      {"send NoSuchObject Start1", "line 2: no object NoSuchObject"},
      {"load-scene NoSuchScene", "line 2: no scene NoSuchScene"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    apptest::TempDir data;
    auto run = apptest::RunScript(data.path(), std::string("frames 1\n") + line + "\ndump state\n");
    // Status 3 means the line was well formed but could not be carried out; a line that cannot be
    // parsed gives 2.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");  // nothing after the failing line runs
  }
}

// Input that is not a script of lines: each gets its status and its line.
TEST(ScriptBinary, ScriptsThatAreNotLinesAreRefused) {
  apptest::TempDir data;
  // A line that never ends (a file without line ends, /dev/zero): read no
  // further than the bound.
  const std::string endless(2 * app::kScriptLineLimit, 'a');
  auto longLine = apptest::RunScript(data.path(), "frames 1\n" + endless);
  EXPECT_EQ(longLine.status, 2);
  // Only the first 300 characters are shown on failure, so that a quoted line of a megabyte cannot
  // flood the test log.
  EXPECT_NE(longLine.err.find("line 2: the line is longer than 1048576 bytes"), std::string::npos)
      << longLine.err.substr(0, 300);
  // Exactly at the bound is still a line.
  auto atBound = apptest::RunScript(
      data.path(), "dump state #" + std::string(app::kScriptLineLimit - 12, 'a') + "\n");
  // `dump state #` is 12 characters, so the padding of the limit minus 12 brings the line to
  // exactly the limit, with the line end not counted. The padding is a comment, which leaves a
  // valid command.
  EXPECT_EQ(atBound.status, 0) << atBound.err.substr(0, 300);

  // The path is a directory that does exist, so the refusal must come from what it is and not from
  // a failed lookup.
  auto directory = apptest::RunBinary({"--headless", "--script", data.path()}, "");
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.err.find("is a directory"), std::string::npos) << directory.err;
}

TEST(ScriptBinary, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  apptest::TempDir data;
  // These three bytes are the UTF-8 form of U+FEFF. Left in place they would become part of the
  // first word, and `prefs` would not be recognised.
  auto run = apptest::RunScript(data.path(), "\xEF\xBB\xBFprefs get Absent\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{\"Absent\":null}\n");
}

// Asked for a picture that cannot be written: the run fails, with its line,
// before any window opens.
TEST(ScriptBinary, AScreenshotThatCannotBeWrittenFails) {
  apptest::TempDir data;
  // Two ways for the write to be impossible: a parent directory that does not exist, and a target
  // that is itself a directory.
  for (const std::string& file : {data.path() + "/no/such/dir/shot.png", data.path()}) {
    SCOPED_TRACE(file);
    auto run = apptest::RunBinary(
        {"--screenshot", file, "--frames", "1", "--data-dir", data.path() + "/d"}, "");
    // Status 1 keeps this failure apart from the script statuses 2 and 3.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot " + file), std::string::npos) << run.err;
  }
}

}  // namespace
