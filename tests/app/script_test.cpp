// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scripted mode in-process, against a small scene of probes: input lands
// where and when a player's would, messages carry their arguments, dumps
// return what happened once, and `until` compares as documented.
#include "app/script.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "support/test_engine.hpp"

namespace {

using nlohmann::json;

// Records what reaches it: presses and back keys seen in its frame steps,
// messages with their arguments, and the quit hook.
class Probe : public pp::Behaviour {
 public:
  // Adds one entry for each frame in which the flag is set, so a press or key reported for longer
  // than one frame shows up as a surplus entry.
  void Update() override {
    const auto& in = pp::E().input();
    if (in.pointerDown) presses.push_back(in.pointerPosition);
    if (in.backKeyDown) ++backKeys;
  }
  void OnApplicationQuit() override { quit = true; }
  std::span<const pp::MessageEntry> Messages() const override;

  // Each handler stores its type word with the value it got, so a test sees which handler ran as
  // well as what reached it. `std::to_string` prints floats with six decimals, hence texts such as
  // `float 0.500000`.
  void Ping() { got.push_back("none"); }
  void TakeInt(int v) { got.push_back("int " + std::to_string(v)); }
  void TakeFloat(float v) { got.push_back("float " + std::to_string(v)); }
  void TakeText(std::string v) { got.push_back("string " + v); }
  void TakePos(pp::Vec3 v) {
    got.push_back("pos " + std::to_string(v.x) + " " + std::to_string(v.y) + " " +
                  std::to_string(v.z));
  }

  std::vector<pp::Vec2> presses;
  int backKeys = 0;
  bool quit = false;
  std::vector<std::string> got;
};

// The table takes the addresses of Probe's members, so it follows the class, and `Messages` is
// defined after the table it returns.
const pp::MessageEntry kProbeMessages[] = {
    pp::Handle<&Probe::Ping>("Ping"),           pp::Handle<&Probe::TakeInt>("TakeInt"),
    pp::Handle<&Probe::TakeFloat>("TakeFloat"), pp::Handle<&Probe::TakeText>("TakeText"),
    pp::Handle<&Probe::TakePos>("TakePos"),
};
std::span<const pp::MessageEntry> Probe::Messages() const { return kProbeMessages; }

// Holds an engine, a script runner that writes to two string streams, and one probe. A queued
// command reaches the probe only once a test runs frames.
class ScriptTest : public ::testing::Test {
 protected:
  // `mode_` is built from the engine and the two streams, so those members must stay declared
  // before it: members are initialised in declaration order, whatever the order written here.
  ScriptTest() : mode_(te_.engine(), out_, err_) {
    probe_ = &te_.world().CreateObject("Probe").AddComponent<Probe>();
  }

  // Runs the lines as one script; returns its exit status.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return mode_.Run(in);
  }
  // Runs one line, numbered 1.
  app::StepResult Line(const std::string& line) { return mode_.RunLine(1, line); }
  // Parses each line printed since the last call and then empties the stream, so a second call
  // returns new output only. Error text goes to `err_` and is not cleared.
  std::vector<json> Output() {
    std::vector<json> out;
    std::istringstream lines(out_.str());
    for (std::string l; std::getline(lines, l);) out.push_back(json::parse(l));
    out_.str("");
    return out;
  }

  pp::test::TestEngine te_;
  std::ostringstream out_, err_;
  app::ScriptedMode mode_;
  Probe* probe_ = nullptr;
};

TEST_F(ScriptTest, TapPressesAtATopLeftPixelInTheNextFrame) {
  EXPECT_EQ(Line("tap 100 200"), app::StepResult::kContinue);
  // The tap is only queued; no frame has run, so nothing can have seen it yet.
  EXPECT_TRUE(probe_->presses.empty());
  // Two frames but one expected press: the second frame shows that the press is not repeated.
  Line("frames 2");
  ASSERT_EQ(probe_->presses.size(), 1u);
  // Scripts count y down from the top, the engine counts it up from the bottom. On a screen 1280
  // high, 200 from the top becomes 1080.
  EXPECT_EQ(probe_->presses[0], pp::Vec2(100, 1280 - 200));
}

TEST_F(ScriptTest, TapObjectPressesWhereTheMainCameraSeesIt) {
  auto& cam = te_.world().CreateObject("Main Camera");
  cam.AddComponent<pp::Camera>();
  // Ten units above the origin and pitched by 90 degrees, the camera looks straight down on the
  // tile.
  cam.SetPosition({0, 10, 0});
  cam.SetEulerAngles({90, 0, 0});
  te_.world().CreateObject("Tile").SetPosition({1, 0, 2});
  auto& button = te_.world().CreateObject("Ui");
  button.AddComponent<pp::UiRect>();
  button.SetPosition({50, 60, 0});

  // Each tap gets its own frame, so the two presses arrive separately and in a known order.
  Line("tap-object Tile");
  Line("frames 1");
  Line("tap-object Ui");
  Line("frames 1");
  ASSERT_EQ(probe_->presses.size(), 2u);
  // The expected pixel comes from the engine's own projection. The checks against the centre, 360
  // and 640, then catch a mirrored axis, which this comparison could not show if both sides shared
  // it.
  pp::Vec3 seen = pp::WorldToScreenPoint(cam, {1, 0, 2});
  EXPECT_NEAR(probe_->presses[0].x, seen.x, 1e-3);
  EXPECT_NEAR(probe_->presses[0].y, seen.y, 1e-3);
  // Right of and above the screen centre, as the camera looks down with +z up the screen.
  EXPECT_GT(probe_->presses[0].x, 360);
  EXPECT_GT(probe_->presses[0].y, 640);
  // A UI element is pressed at its centre, already in pixels.
  EXPECT_EQ(probe_->presses[1], pp::Vec2(50, 60));
}

TEST_F(ScriptTest, TapObjectWithoutACameraFails) {
  te_.world().CreateObject("Tile");
  // The tile exists, but this world holds no camera to turn its position into a pixel, so the line
  // fails instead of pressing somewhere arbitrary.
  EXPECT_EQ(Line("tap-object Tile"), app::StepResult::kFailed);
  EXPECT_NE(err_.str().find("line 1: no camera"), std::string::npos) << err_.str();
}

TEST_F(ScriptTest, ClickRunsAnActiveButtonInTheNextFrameOnly) {
  auto& canvas = te_.world().CreateObject("Canvas");
  auto& ok = te_.world().CreateObject("Ok", &canvas);
  int clicks = 0;
  ok.AddComponent<pp::UiButton>().onClick = [&] { ++clicks; };
  te_.world().CreateObject("Label", &canvas);

  EXPECT_EQ(Line("click Canvas/Ok"), app::StepResult::kContinue);
  // The handler must not run inside the command itself, only in a later frame.
  EXPECT_EQ(clicks, 0);
  Line("frames 3");
  EXPECT_EQ(clicks, 1);

  // Only the parent is switched off. The button's own flag is untouched, so the refusal shows that
  // the whole chain of parents counts.
  canvas.SetActive(false);
  EXPECT_EQ(Line("click Canvas/Ok"), app::StepResult::kFailed);
  // Label exists but has no button component, and gets a different message from a button that is
  // merely inactive.
  EXPECT_EQ(Line("click Canvas/Label"), app::StepResult::kFailed);
  EXPECT_NE(err_.str().find("button Canvas/Ok is not active"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("no button Canvas/Label"), std::string::npos) << err_.str();
  // One more frame shows that the refused clicks left nothing queued.
  Line("frames 1");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptTest, BackKeyGoesDownInTheNextFrame) {
  Line("back");
  EXPECT_EQ(probe_->backKeys, 0);
  // Three frames and one key press: the key counts as going down in a single frame only.
  Line("frames 3");
  EXPECT_EQ(probe_->backKeys, 1);
}

TEST_F(ScriptTest, SendDeliversEveryKindOfArgument) {
  // Text arguments run to the end of the line with inner spaces kept, as the double space shows,
  // and a quoted empty string arrives as an empty one.
  const std::pair<const char*, const char*> cases[] = {
      {"send Probe Ping", "none"},
      {"send Probe Ping int 3", "none"},  // a handler without argument ignores it
      {"send Probe TakeInt int -7", "int -7"},
      {"send Probe TakeFloat float 0.5", "float 0.500000"},
      {"send Probe TakeText string MJ:3:1:2  and more", "string MJ:3:1:2  and more"},
      {"send \"Probe\" TakeText string \"\"", "string "},
      {"send Probe TakePos pos 1,2.5,-3", "pos 1.000000 2.500000 -3.000000"},
  };
  for (const auto& [line, got] : cases) {
    SCOPED_TRACE(line);
    // Emptied for each case, so the comparison also fails when a message is delivered twice.
    probe_->got.clear();
    ASSERT_EQ(Line(line), app::StepResult::kContinue) << err_.str();
    EXPECT_EQ(probe_->got, std::vector<std::string>{got});
  }
  // Nobody handling a message is not an error.
  EXPECT_EQ(Line("send Probe NobodyHandlesThis"), app::StepResult::kContinue);
}

TEST_F(ScriptTest, DumpLogAndDumpSoundsReturnEachEntryOnce) {
  te_.engine().Log("first");
  te_.engine().LogError("second");
  te_.engine().PlayOneShot(pp::AudioClip{"Ding", 0.2f}, 0.5f);
  // Each dump empties what it printed, so the second pair must print empty lists. The log and the
  // sounds are separate: dumping one does not use up the other.
  Line("dump log");
  Line("dump sounds");
  Line("dump log");
  Line("dump sounds");
  auto out = Output();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0],
            json::parse(R"([{"text":"first","error":false},{"text":"second","error":true}])"));
  // A wrong size stops the test here, before the entry is indexed.
  ASSERT_EQ(out[1].size(), 1u);
  EXPECT_EQ(out[1][0]["clip"], "Ding");
  EXPECT_EQ(out[1][0]["volume"], 0.5);
  EXPECT_EQ(out[2], json::array());
  EXPECT_EQ(out[3], json::array());
}

TEST_F(ScriptTest, DumpObjectsListsPathsAndFiltersByPrefix) {
  auto& root = te_.world().CreateObject("Menu");
  auto& title = te_.world().CreateObject("Title", &root);
  title.AddComponent<pp::UiText>().SetText("Pair Path");
  title.SetActive(false);
  title.SetPosition({1, 2, 3});
  te_.world().CreateObject("Menus");

  // The trailing slash decides the match: `Menu/Title` starts with `Menu/`, while `Menu` itself
  // and `Menus` do not.
  Line("dump objects Menu/");
  auto out = Output();
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].size(), 1u);
  EXPECT_EQ(out[0][0], json::parse(R"({"path":"Menu/Title","name":"Title","active":false,
      "position":[1,2,3],"euler":[0,0,0],"text":"Pair Path"})"));
  Line("dump objects");
  EXPECT_EQ(Output()[0].size(), 4u);  // Probe, Menu, Menu/Title, Menus
}

TEST_F(ScriptTest, BytesThatAreNotUtf8AreReplacedInTheOutput) {
  // The bytes ff and fe can occur nowhere in UTF-8, and the c3 used below opens a two-byte
  // sequence that is never completed. The JSON library by default throws on such text, so output
  // has to replace it.
  te_.world().CreateObject("bad\xff\xfename");
  EXPECT_EQ(Line("prefs set k\xc3 string \xff"), app::StepResult::kContinue);
  EXPECT_EQ(Line("prefs get k\xc3"), app::StepResult::kContinue);
  EXPECT_EQ(Line("dump objects bad"), app::StepResult::kContinue);
  auto out = Output();
  ASSERT_EQ(out.size(), 2u);
  // Each bad byte turns into U+FFFD, written ef bf bd in UTF-8. The two bad bytes in the object
  // name therefore give two replacements.
  EXPECT_EQ(out[0], json::parse("{\"k\xef\xbf\xbd\": \"\xef\xbf\xbd\"}"));
  EXPECT_EQ(out[1][0]["name"], "bad\xef\xbf\xbd\xef\xbf\xbdname");
}

TEST_F(ScriptTest, UntilComparesNumbersTruthValuesAndStrings) {
  // Truth values also compare with 0 and 1, so a true flag equals 1. A quoted value is a string
  // and never equals a number, hence `!= "1"` holds for a field that is 1. Strings are ordered by
  // character, and a longer one comes after its own prefix. An order test between a string and a
  // number does not hold.
  const std::pair<const char*, app::StepResult> cases[] = {
      {"until PlayScript.PauseFlag == false 0", app::StepResult::kContinue},
      {"until MenuScript.SelSoundFlag == 1 0", app::StepResult::kContinue},
      {"until PlayScript.SeledBonusValue <= -1 0", app::StepResult::kContinue},
      {"until PlayScript.SeledBonusValue > -1.5 0", app::StepResult::kContinue},
      {"until StartScript.APP_ID == pairpath-local~app 0", app::StepResult::kContinue},
      {"until StartScript.APP_ID >= pairpath 0", app::StepResult::kContinue},
      {"until PlayScript.ProgressCleanFlag != \"1\" 0", app::StepResult::kContinue},
      {"until MakeCube.childCubeObj != 0 0", app::StepResult::kContinue},
      {"until PlayScript.PauseFlag == true 0", app::StepResult::kFailed},
      {"until PlayScript.ProgressCleanFlag == \"1\" 0", app::StepResult::kFailed},
      {"until StartScript.APP_ID < 5 0", app::StepResult::kFailed},
  };
  for (const auto& [line, result] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Line(line), result) << err_.str();
  }
  EXPECT_EQ(te_.engine().frameCount(), 0u);  // none of them needed a frame
}

TEST_F(ScriptTest, UntilStopsInTheFrameTheConditionHolds) {
  EXPECT_EQ(Line("until frame >= 7 1"), app::StepResult::kContinue);
  // The condition is tested after each frame, so the run ends at exactly 7 and does not use up its
  // limit of one second.
  EXPECT_EQ(te_.engine().frameCount(), 7u);
}

TEST_F(ScriptTest, QuitRunsQuitHooksAndStopsReading) {
  // The last line is malformed and would change the status if it were read.
  EXPECT_EQ(Run("frames 1\nquit\nthis line is never read\n"), app::kScriptOk);
  EXPECT_TRUE(probe_->quit);
  EXPECT_TRUE(te_.engine().quitDone());
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ScriptTest, EndOfScriptQuitsAsQuitDoes) {
  // The probe starts in the frame; one that never started would not be asked.
  EXPECT_EQ(Run("frames 1\nprefs set SelSoundFlag int 1\n"), app::kScriptOk);
  EXPECT_TRUE(probe_->quit);
  // Read through the engine itself, which shows that the script's `prefs set` and the game use the
  // same store.
  EXPECT_EQ(te_.engine().prefs().GetInt("SelSoundFlag"), 1);
}

TEST(ScriptLineSplit, WordsQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
    bool error;
  };
  // A `#` opens a comment only at the start of a word, so `a#b` stays whole. Tabs and a trailing
  // carriage return count as blanks, and `""` is a word of its own. A closing quote must be
  // followed by a blank or the end of the line. On an error, the words before the bad one are
  // kept.
  const Case cases[] = {
      {"tap-object \"Main Camera\"  # the camera", {"tap-object", "Main Camera"}, false},
      {"prefs set k string a#b c", {"prefs", "set", "k", "string", "a#b", "c"}, false},
      {"   # only a comment", {}, false},
      {"\t frames\t3 \r", {"frames", "3"}, false},
      {"click \"\"", {"click", ""}, false},
      {"click \"unclosed", {"click"}, true},
      {"click \"a\"b", {"click"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    app::ScriptLine line = app::SplitScriptLine(c.line);
    std::vector<std::string> words;
    for (const auto& w : line.words) words.push_back(w.text);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(!line.error.empty(), c.error);
  }
}

}  // namespace
