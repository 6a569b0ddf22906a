// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The page beside the classic game: the menu's entry (in its corner, on the
// main page only, under the menu's guards), the pages and the way back, the
// number's steppers, and the settings put in effect and stored.
#include "modes/modes_page.hpp"

#include "app/dumps.hpp"
#include "modes/settings.hpp"
#include "scenes/scenes.hpp"
#include "state/motion.hpp"
#include "state/prefs_keys.hpp"
#include "support/test_engine.hpp"

namespace {

using modes::ModesPage;

struct Game {
  explicit Game(std::string language = "English") : t(720, 1280, std::move(language)) {
    RegisterGameContent(t.engine());
    t.world().LoadSceneNow("Menu");
    t.Frames(1);
  }
  pp::GameObject* Find(std::string_view path) { return t.world().Find(path); }
  bool Shown(std::string_view path) {
    pp::GameObject* obj = Find(path);
    return obj && obj->activeInHierarchy();
  }
  // A press on the button, through the scene's binding, then a frame.
  void Click(std::string_view path) {
    pp::GameObject* obj = Find(path);
    ASSERT_NE(obj, nullptr) << path;
    obj->GetComponent<pp::UiButton>()->onClick();
    t.Frames(2);
  }
  ModesPage& page() { return *Find(modes::kController)->GetComponent<ModesPage>(); }
  std::string Text(std::string_view path) {
    pp::GameObject* obj = Find(path);
    auto* text = obj ? obj->GetComponent<pp::UiText>() : nullptr;
    return text ? text->text() : "";
  }
  std::string Label(std::string_view path) {
    pp::GameObject* obj = Find(path);
    return obj ? Text(std::string(path) + "/" + modes::kLabel) : "";
  }
  const std::string& scene() { return t.world().activeScene(); }
  pp::test::TestEngine t;
};

pp::Rect RectOf(pp::GameObject& obj) {
  const pp::Vec2 size = obj.GetComponent<pp::UiRect>()->size;
  const pp::Vec3 p = obj.position();
  return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

bool Overlap(const pp::Rect& a, const pp::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ModesEntry, SitsInTheCornerOnTheMainPageOnlyAndCoversNoMenuButton) {
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    pp::test::TestEngine t(w, h);
    RegisterGameContent(t.engine());
    t.world().LoadSceneNow("Menu");
    t.Frames(1);
    pp::GameObject* entry = t.world().Find(modes::kPbModes);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->activeSelf());
    for (const pp::ScenePath& path :
         {MenuScript::kPbPlayMahjong, MenuScript::kPbPlayAnimal, MenuScript::kPbPlaySummer,
          MenuScript::kPbHelp, MenuScript::kPbContinue, MenuScript::kPbEasy, MenuScript::kPbMedium,
          MenuScript::kPbHard, MenuScript::kPbHome, MenuScript::kPbSoundOn, MenuScript::kPbSoundOff,
          MenuScript::kTitleEn}) {
      pp::GameObject* other = t.world().Find(path);
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(Overlap(RectOf(*entry), RectOf(*other))) << path.path();
    }
  }
  Game g;
  g.Click(MenuScript::kPbPlayAnimal);
  EXPECT_FALSE(g.Shown(modes::kPbModes));
  g.Click(MenuScript::kPbHome);
  EXPECT_TRUE(g.Shown(modes::kPbModes));
}

TEST(ModesEntry, TheMenuGuardsHoldAndASoundChangeIsKept) {
  Game g;
  g.Click(MenuScript::kPbHelp);
  g.Click(modes::kPbModes);
  EXPECT_EQ(g.scene(), "Menu");  // the help is open
  g.t.Seconds(1);
  g.t.engine().InjectPress({10, 10});
  g.t.Seconds(1.5f);
  g.Click(MenuScript::kPbSoundOn);  // sound off, not stored yet
  EXPECT_FALSE(g.t.engine().prefs().HasKey(keys::SelSoundFlag));
  g.Click(modes::kPbModes);
  EXPECT_EQ(g.scene(), "Modes");
  EXPECT_EQ(g.t.engine().prefs().GetInt(keys::SelSoundFlag), MenuScript::kSoundOffStored);
}

TEST(ModesPage, PagesOpenAndTheBackKeyGoesBackAPageThenToTheMenu) {
  Game g;
  g.Click(modes::kPbModes);
  ASSERT_EQ(g.scene(), "Modes");
  EXPECT_TRUE(g.Shown(modes::kHub));
  EXPECT_EQ(g.Text(modes::kTitle), "More ways to play");
  const std::pair<pp::ScenePath, pp::ScenePath> pages[] = {
      {modes::kPbStatistics, modes::kStatistics},
      {modes::kPbSettings, modes::kSettings},
      {modes::kPbAbout, modes::kAbout}};
  for (const auto& [button, page] : pages) {
    g.Click(button);
    EXPECT_TRUE(g.Shown(page)) << page.path();
    EXPECT_FALSE(g.Shown(modes::kHub));
    g.t.engine().InjectBackKey();
    g.t.Frames(2);
    EXPECT_TRUE(g.Shown(modes::kHub));
    EXPECT_EQ(g.scene(), "Modes");
  }
  g.t.engine().InjectBackKey();
  g.t.Frames(2);
  EXPECT_EQ(g.scene(), "Menu");
  EXPECT_FALSE(g.t.engine().quitRequested());
}

TEST(ModesPage, DigitsStepAndTypeWithinOneToNineHundredNinetyNineThousand) {
  Game g;
  g.Click(modes::kPbModes);
  ModesPage& page = g.page();
  ASSERT_EQ(page.Choice.number, 1);
  const struct {
    int digit, delta, number;
  } steps[] = {
      {5, 1, 2},        // the rightmost digit up
      {0, -1, 900002},  // the leftmost wraps from 0 to 9
      {1, 3, 930002},  {0, 1, 30002}, {5, -3, 30009},
  };
  for (const auto& s : steps) {
    page.OnDigitStep(s.digit, s.delta);
    EXPECT_EQ(page.Choice.number, s.number);
  }
  EXPECT_EQ(g.Text(std::string(modes::kHub.path()) + "/Digit1"), "3");
  EXPECT_EQ(g.Label(modes::kPbNumberPlay), "Play deal 30009");
  page.OnTypeDigit(7);
  EXPECT_EQ(page.Choice.number, 300097);
  page.OnTypeDigit(-1);
  page.OnTypeDigit(-1);
  EXPECT_EQ(page.Choice.number, 3000);
  page.Choice.number = 7;
  page.OnTypeDigit(-1);  // never below the first number
  EXPECT_EQ(page.Choice.number, 1);
}

TEST(ModesSettings, ALanguageIsStoredAndAppliedAtOnce) {
  Game g;
  g.Click(modes::kPbModes);
  g.Click(modes::kPbSettings);
  g.Click(std::string(modes::kSettings.path()) + "/" + modes::kPbLanguage + "2");
  g.t.Frames(1);
  // The scene is built again in the new language, on the same page.
  EXPECT_EQ(g.scene(), "Modes");
  EXPECT_TRUE(g.Shown(modes::kSettings));
  EXPECT_EQ(g.t.engine().translations().chosen(), "zh_CN");
  EXPECT_EQ(g.Text(modes::kTitle), pp::Tr("Settings"));
  EXPECT_NE(g.Text(modes::kTitle), "Settings");
  EXPECT_EQ(StartScriptState::Langauge, "Chinese");
  EXPECT_EQ(modes::ModesStore::Current().CurrentSettings().language, modes::Language::kSimplified);
  // The device's again: English here.
  g.Click(std::string(modes::kSettings.path()) + "/" + modes::kPbLanguage + "0");
  g.t.Frames(1);
  EXPECT_EQ(g.t.engine().translations().chosen(), "");
  EXPECT_EQ(g.Text(modes::kTitle), "Settings");
}

TEST(ModesSettings, AStoredLanguageIsTheGamesFromLaunch) {
  pp::test::TestEngine t(720, 1280, "English");
  modes::ModesStore::Current().SetSettings({modes::Language::kTraditional, true});
  RegisterGameContent(t.engine());
  EXPECT_EQ(t.engine().translations().chosen(), "zh_TW");
  EXPECT_EQ(t.engine().DeviceLanguage(), "ChineseTraditional");
  EXPECT_TRUE(MotionState::ReduceMotion);
  EXPECT_FALSE(t.engine().particlesDrawn());
}

TEST(ModesSettings, SoundIsTheMenusSwitchAndLessMotionIsStored) {
  Game g;
  g.Click(modes::kPbModes);
  g.Click(modes::kPbSettings);
  EXPECT_EQ(g.Label(modes::kPbSound), "Sound: on");
  g.Click(modes::kPbSound);
  EXPECT_FALSE(MenuScriptState::SelSoundFlag);
  EXPECT_EQ(g.t.engine().prefs().GetInt(keys::SelSoundFlag), MenuScript::kSoundOffStored);
  EXPECT_EQ(g.Label(modes::kPbSound), "Sound: off");
  g.Click(modes::kPbReduceMotion);
  EXPECT_TRUE(MotionState::ReduceMotion);
  EXPECT_FALSE(g.t.engine().particlesDrawn());
  EXPECT_TRUE(modes::ModesStore::Current().CurrentSettings().reduceMotion);
  g.Click(modes::kPbReduceMotion);
  EXPECT_FALSE(MotionState::ReduceMotion);
  EXPECT_TRUE(g.t.engine().particlesDrawn());
}

TEST(ModesStatistics, AClassicRunStartedFromTheMenuIsCountedAndShown) {
  Game g;
  g.Click(MenuScript::kPbPlaySummer);
  g.Click(MenuScript::kPbHard);
  g.t.Frames(3);
  EXPECT_EQ(g.scene(), "MainGame");
  EXPECT_EQ(modes::ModesStore::Current().Level(2).started, 1);
  EXPECT_EQ(modes::ModesStore::Current().Level(0).started, 0);
  // Nothing of it is in the prefs' keys.
  EXPECT_FALSE(g.t.engine().prefs().HasKey("runs.2.started"));
  EXPECT_FALSE(g.t.engine().prefs().HasKey("version"));
}

}  // namespace

namespace {

TEST(ModesKeyboard, DigitsTypeTheNumberAndTabReachesThePagesButtons) {
  Game g;
  g.Click(modes::kPbModes);
  for (pp::Key key : {pp::Key::Digit4, pp::Key::Digit2, pp::Key::Backspace, pp::Key::Digit7}) {
    g.t.engine().InjectKey(key);
    g.t.Frames(1);
  }
  EXPECT_EQ(g.page().Choice.number, 147);
  // The focus goes among the hub's buttons; Enter presses the one framed.
  g.t.engine().InjectKey(pp::Key::Tab);
  g.t.Frames(1);
  const pp::KeyCursor& cursor = g.t.engine().keyCursor();
  EXPECT_EQ(cursor.kind, pp::KeyCursor::Kind::Screen);
  for (int i = 0; i < 40 && !g.Shown(modes::kStatistics); ++i) {
    g.t.engine().InjectKey(pp::Key::Tab);
    g.t.Frames(1);
    const pp::Rect r = cursor.rect;
    pp::GameObject* stats = g.Find(modes::kPbStatistics);
    const pp::Vec3 p = stats->position();
    if (std::abs(r.x + r.width / 2 - p.x) < 1 && std::abs(r.y + r.height / 2 - (1280 - p.y)) < 1) {
      g.t.engine().InjectKey(pp::Key::Enter);
      g.t.Frames(2);
    }
  }
  EXPECT_TRUE(g.Shown(modes::kStatistics));
}

TEST(ModesDump, TheDumpHoldsThePageTheSettingsAndTheStatistics) {
  Game g;
  modes::ModesStore::Current().RecordRunStarted(1);
  modes::ModesStore::Current().RecordRunStarted(1);
  modes::ModesStore::Current().RecordRunWon(1, 4210);
  EXPECT_TRUE(DumpModes()["page"].is_null());
  g.Click(modes::kPbModes);
  g.Click(modes::kPbSettings);
  const nlohmann::json dump = DumpModes();
  EXPECT_EQ(dump["page"]["page"], "settings");
  EXPECT_EQ(dump["page"]["number"], 1);
  EXPECT_EQ(dump["settings"]["language"], "device");
  EXPECT_EQ(dump["settings"]["sound"], true);
  EXPECT_EQ(dump["statistics"]["runs_started"], nlohmann::json::array({"0", "2", "0"}));
  EXPECT_EQ(dump["statistics"]["win_rate"][1], "50 %");
  EXPECT_EQ(dump["statistics"]["best_score"][1], "4210");
  EXPECT_EQ(dump["daily"]["last_30_days"].get<std::string>().size(), 30u);
}

}  // namespace
