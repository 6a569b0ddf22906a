// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The main menu: Continue by stored progress, pages, sound setting, help
// picture, busy guards, leaving for a run and quitting.
#include "menu/menu_script.hpp"

#include <optional>
#include <vector>

#include "fx/text_spacing.hpp"
#include "menu/menu_fixture.hpp"
#include "state/prefs_keys.hpp"

namespace {

using menutest::MenuScene;

// Buttons whose visibility depends on the page alone. Continue and the sound pair also depend on
// stored values, so the tests check them separately.
const char* const kMainButtons[] = {"PbPlayMahjong", "PbPlayAnimal", "PbPlaySummer", "PbHelp"};
const char* const kLevelButtons[] = {"PbEasy", "PbMedium", "PbHard", "PbHome"};

// One stored state and what the menu must make of it. An empty optional means the key is not
// written at all, which differs from storing 0.
struct ProgressCase {
  std::optional<int> clean, newStep, step, level;
  bool offered;
  int selNewStep, selStep;  // the class-level values afterwards (7 and 9 untouched)
};

class ContinueRuleTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ContinueRuleTest, ContinueIsOfferedOnlyForAContinuableStoredRun) {
  const ProgressCase& c = GetParam();
  MenuScene m;
  // Skipping the write leaves the key absent, so the menu's own default for a missing key is what
  // gets tested.
  auto store = [&](const char* key, std::optional<int> v) {
    if (v) m.prefs().SetInt(key, *v);
  };
  store(keys::RdProgressCleanFlag, c.clean);
  store(keys::SelNewStep, c.newStep);
  store(keys::RdStep, c.step);
  store(keys::RdLevel, c.level);
  // Marker values, set before the menu opens. If they are still 7 and 9 afterwards, the stored run
  // was rejected before anything was taken from it.
  MenuScriptState::SelNewStep = 7;
  MenuScriptState::SelStep = 9;
  m.Open();
  EXPECT_EQ(MenuScriptState::SavedFileFlag, c.offered);
  EXPECT_EQ(m.Active("PbContinue"), c.offered);
  EXPECT_EQ(MenuScriptState::SelNewStep, c.selNewStep);
  EXPECT_EQ(MenuScriptState::SelStep, c.selStep);
}

// The fields are clean flag, new step, step, level, then the expected results. {2, 1, 5, 0} is not
// offered, yet 1 and 5 are taken over, while {2, 1, 4, 0} is offered. The limit on the step
// applies with a new step of 1: with 0 or 3, steps 9 and 6 are still offered. A bad level differs
// from a used-up stage in that it leaves 7 and 9 in place. Missing keys count as 0.
INSTANTIATE_TEST_SUITE_P(
    StoredProgress, ContinueRuleTest,
    ::testing::Values(
        // Nothing stored, or the run ended: hidden, nothing taken.
        ProgressCase{{}, {}, {}, {}, false, 7, 9}, ProgressCase{1, 0, 2, 0, false, 7, 9},
        ProgressCase{3, 0, 2, 0, false, 7, 9},
        // Stored from the stage-won dialog: only while a stage is left.
        ProgressCase{2, 1, 5, 0, false, 1, 5}, ProgressCase{2, 1, 4, 0, true, 1, 4},
        ProgressCase{2, 1, 0, 2, true, 1, 0},
        // A stored board: any stage.
        ProgressCase{2, 0, 9, 1, true, 0, 9}, ProgressCase{2, 0, 0, 0, true, 0, 0},
        ProgressCase{2, 3, 6, 0, true, 3, 6}, ProgressCase{2, {}, {}, {}, true, 0, 0},
        // A difficulty the game does not have cannot be rebuilt.
        ProgressCase{2, 0, 2, 3, false, 7, 9}, ProgressCase{2, 0, 2, -1, false, 7, 9}));

// A stored run that Continue does not offer says why, in one line; nothing
// stored, a run that has ended and an offered run say nothing.
TEST(MenuScriptTest, AStoredRunNotOfferedSaysWhyInOneLine) {
  struct Case {
    int clean, newStep, step, level;
    const char* line;
  };
  const Case cases[] = {
      {2, 0, 2, 5, "ReadProgress RdLevel 5 is no difficulty, no Continue"},
      {3, 0, 2, 0, "ReadProgress RdProgressCleanFlag 3 is neither 1 nor 2, no Continue"},
      {-2, 0, 2, 0, "ReadProgress RdProgressCleanFlag -2 is neither 1 nor 2, no Continue"},
      {2, 1, 5, 0, "ReadProgress RdStep 5 after a won stage is past the last stage, no Continue"},
      {0, 0, 2, 0, nullptr},
      {1, 0, 2, 0, nullptr},
      {2, 0, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    MenuScene m;
    m.prefs().SetInt(keys::RdProgressCleanFlag, c.clean);
    m.prefs().SetInt(keys::SelNewStep, c.newStep);
    m.prefs().SetInt(keys::RdStep, c.step);
    m.prefs().SetInt(keys::RdLevel, c.level);
    m.Open();
    int lines = 0;
    for (const pp::LogLine& l : m.t.log()) lines += l.text.rfind("ReadProgress", 0) == 0;
    EXPECT_EQ(lines, c.line ? 1 : 0) << c.clean << " " << c.step;
    if (c.line) {
      EXPECT_TRUE(m.t.Logged(c.line)) << c.line;
    }
  }
}

TEST(MenuScriptTest, ArrivalSetsUpTheMainPageAndAsksForFreshAdverts) {
  MenuScene m;
  m.Open();
  MenuScript& menu = m.menu();
  EXPECT_TRUE(m.t.Logged("Lang = "));
  EXPECT_EQ(menu.MenuPageIdx, 0);
  EXPECT_EQ(menu.MainPage, 0);
  EXPECT_EQ(menu.SelFunction, 0);
  EXPECT_EQ(menu.RunStep, 1);
  EXPECT_FALSE(menu.ChangeSettingFlag);
  EXPECT_TRUE(StartScriptState::BannerViewReloadFlag);
  EXPECT_TRUE(StartScriptState::InterstitialReloadFlag);
  EXPECT_FALSE(StartScriptState::InterstitialShowFlag);
  // The null check comes first, since the comparison below would also hold for two null pictures.
  ASSERT_NE(menu.gs_Dialog_Help.normal.background, nullptr);
  EXPECT_EQ(menu.gs_Dialog_Help.normal.background, menu.myGUI_Dialog_Help);
  for (const char* b : kMainButtons) EXPECT_TRUE(m.Active(b)) << b;
  for (const char* b : kLevelButtons) EXPECT_FALSE(m.Active(b)) << b;
  EXPECT_TRUE(m.Active("PbSoundOn"));
  EXPECT_FALSE(m.Active("PbSoundOff"));
}

TEST(MenuScriptTest, TileSetButtonsChooseTheSetAndOpenTheDifficultyPage) {
  const std::pair<const char*, int> cases[] = {
      {"PbPlayMahjong", 0}, {"PbPlayAnimal", 1}, {"PbPlaySummer", 2}};
  for (auto [button, style] : cases) {
    MenuScene m;
    // A stored run makes Continue visible on the main page, so finding it hidden on the difficulty
    // page, and back after Home, means something.
    m.prefs().SetInt(keys::RdProgressCleanFlag, 2);
    m.Open();
    // Mahjong is style 0, so a value left at 0 would pass without the button doing anything; -1
    // rules that out.
    MenuScriptState::SelStyle = -1;
    m.Click(button);
    EXPECT_EQ(MenuScriptState::SelStyle, style) << button;
    EXPECT_EQ(m.menu().MenuPageIdx, 1);
    for (const char* b : kMainButtons) EXPECT_FALSE(m.Active(b)) << b;
    for (const char* b : kLevelButtons) EXPECT_TRUE(m.Active(b)) << b;
    for (const char* b : {"PbContinue", "PbSoundOn", "PbSoundOff"}) EXPECT_FALSE(m.Active(b)) << b;

    m.Click("PbHome");
    EXPECT_EQ(m.menu().MenuPageIdx, 0);
    for (const char* b : kMainButtons) EXPECT_TRUE(m.Active(b)) << b;
    for (const char* b : kLevelButtons) EXPECT_FALSE(m.Active(b)) << b;
    EXPECT_TRUE(m.Active("PbContinue"));
    EXPECT_TRUE(m.Active("PbSoundOn"));
    // Going back Home changes the page but keeps the chosen tile set.
    EXPECT_EQ(MenuScriptState::SelStyle, style);
  }
}

TEST(MenuScriptTest, SoundButtonFollowsTheStoredSetting) {
  // Only a stored 1 means off. A missing key, 0, 2 and the unexpected 7 all give sound on.
  const std::pair<std::optional<int>, bool> cases[] = {
      {{}, true}, {1, false}, {2, true}, {0, true}, {7, true}};
  for (auto [stored, on] : cases) {
    MenuScene m;
    if (stored) m.prefs().SetInt(keys::SelSoundFlag, *stored);
    m.Open();
    EXPECT_EQ(MenuScriptState::SelSoundFlag, on);
    EXPECT_EQ(m.Active("PbSoundOn"), on);
    EXPECT_EQ(m.Active("PbSoundOff"), !on);
  }
}

TEST(MenuScriptTest, SoundButtonsSwitchAtOnceWithoutStoring) {
  MenuScene m;
  m.Open();
  m.Click("PbSoundOn");  // passes 1: off
  EXPECT_FALSE(MenuScriptState::SelSoundFlag);
  EXPECT_TRUE(m.menu().ChangeSettingFlag);
  EXPECT_FALSE(m.Active("PbSoundOn"));
  EXPECT_TRUE(m.Active("PbSoundOff"));
  m.Click("PbSoundOff");  // passes 2: on
  EXPECT_TRUE(MenuScriptState::SelSoundFlag);
  EXPECT_TRUE(m.Active("PbSoundOn"));
  // An argument other than 1 or 2 leaves the setting as it is.
  m.menu().OnButtonSound(7);
  EXPECT_TRUE(MenuScriptState::SelSoundFlag);
  m.t.Frames(3);
  // The fixture stored no setting, and running frames without leaving the menu must not create the
  // key.
  EXPECT_FALSE(m.prefs().HasKey(keys::SelSoundFlag));
}

// Leaving for a run carries a changed sound setting into storage.
TEST(MenuScriptTest, SoundChangeIsStoredWhenARunStartsOrContinues) {
  for (bool viaContinue : {false, true}) {
    for (bool soundOn : {false, true}) {
      MenuScene m;
      m.prefs().SetInt(keys::RdProgressCleanFlag, 2);
      // The loop value is the state wanted at the end, so the opposite is stored first. For
      // soundOn true, 1 (off) is stored, PbSoundOff is clicked and 2 must be stored afterwards.
      m.prefs().SetInt(keys::SelSoundFlag, soundOn ? 1 : 2);
      m.Open();
      m.Click(soundOn ? "PbSoundOff" : "PbSoundOn");
      if (viaContinue) {
        m.Click("PbContinue");
      } else {
        m.Click("PbPlayAnimal");
        m.Click("PbEasy");
      }
      m.t.Frames(1);
      EXPECT_EQ(m.prefs().GetInt(keys::SelSoundFlag), soundOn ? 2 : 1);
      EXPECT_EQ(m.scene(), "MainGame");
    }
  }
}

TEST(MenuScriptTest, UnchangedSoundIsNotWrittenOnLeaving) {
  MenuScene m;
  m.Open();
  // Click calls the button's handler directly without looking at visibility, so a difficulty can
  // be chosen here without opening its page.
  m.Click("PbEasy");
  m.t.Frames(1);
  EXPECT_EQ(m.scene(), "MainGame");
  EXPECT_FALSE(m.prefs().HasKey(keys::SelSoundFlag));
}

TEST(MenuScriptTest, DifficultyStartsANewRunAtTheNextFrameStep) {
  const std::pair<const char*, int> cases[] = {{"PbEasy", 0}, {"PbMedium", 1}, {"PbHard", 2}};
  for (auto [button, level] : cases) {
    MenuScene m;
    m.Open();
    // Non-zero values let the reset show. They are set after Open, so reading the stored progress
    // cannot interfere.
    MenuScriptState::SelStep = 3;
    MenuScriptState::CurrentScore = 120;
    MenuScriptState::CurrentTotalScore = 900;
    MenuScriptState::CurrentRunTime = 42;
    m.Click("PbPlaySummer");
    m.Click(button);
    EXPECT_EQ(MenuScriptState::SelLevel, level);
    EXPECT_EQ(m.menu().SelFunction, 1);
    EXPECT_FLOAT_EQ(m.menu().KeyBusyTime, 1.75f);
    // The click only notes the choice and starts the guard. The step is still 3 here, and falls to
    // 0 during the frame that also changes the scene.
    EXPECT_EQ(MenuScriptState::SelStep, 3);
    m.t.Frames(1);
    EXPECT_EQ(m.scene(), "MainGame") << button;
    EXPECT_EQ(MenuScriptState::SelStep, 0);
    EXPECT_EQ(MenuScriptState::CurrentScore, 0);
    EXPECT_EQ(MenuScriptState::CurrentTotalScore, 0);
    EXPECT_EQ(MenuScriptState::CurrentRunTime, 0.0f);
    // The reset for a new run must spare the tile set, which was chosen one page earlier.
    EXPECT_EQ(MenuScriptState::SelStyle, 2);
    EXPECT_TRUE(StartScriptState::InterstitialShowFlag);
    EXPECT_FALSE(MenuScriptState::SelContinueFlag);
  }
}

TEST(MenuScriptTest, ContinueLoadsThePlaySceneAtOnceAndIgnoresADoubleTap) {
  MenuScene m;
  m.prefs().SetInt(keys::RdProgressCleanFlag, 2);
  m.Open();
  // Set after Open because reading the stored run takes over its step, and a missing step counts
  // as 0.
  MenuScriptState::SelStep = 2;
  m.Click("PbContinue");
  EXPECT_TRUE(MenuScriptState::SelContinueFlag);
  EXPECT_TRUE(StartScriptState::InterstitialShowFlag);
  EXPECT_FLOAT_EQ(m.menu().KeyBusyTime, 1.75f);
  // Cleared by hand so that a second tap getting through would be seen setting it again.
  StartScriptState::InterstitialShowFlag = false;
  m.Click("PbContinue");
  m.Click("PbEasy");
  EXPECT_FALSE(StartScriptState::InterstitialShowFlag);
  // A difficulty click within the guard must not register either, or the next frame would start a
  // new run over the continued one.
  EXPECT_EQ(m.menu().SelFunction, 0);
  m.t.Frames(1);
  EXPECT_EQ(m.scene(), "MainGame");
  EXPECT_EQ(MenuScriptState::SelStep, 2);  // the run is restored by the play scene
}

TEST(MenuScriptTest, SecondDifficultyWithinTheGuardIsIgnored) {
  MenuScene m;
  m.Open();
  m.Click("PbPlayMahjong");
  m.Click("PbMedium");
  // No frame runs between the two clicks, so the whole 1.75 s guard from the first is still left
  // and the second changes nothing.
  m.Click("PbHard");
  EXPECT_EQ(MenuScriptState::SelLevel, 1);
}

// Help: open for at least 0.75 s, closed by the first press after that, then
// the guarded buttons rest for 1 s while the others work.
TEST(MenuScriptTest, HelpPictureOpensClosesAndGuardsTheButtons) {
  MenuScene m;
  m.prefs().SetInt(keys::RdProgressCleanFlag, 2);
  m.Open();
  MenuScript& menu = m.menu();
  m.Click("PbHelp");
  // Page 4 is the open help picture and 0 the plain menu. This is separate from MenuPageIdx, which
  // tells the main page from the difficulty page.
  EXPECT_EQ(menu.MainPage, 4);
  EXPECT_FLOAT_EQ(menu.KeyBusyTime, 0.75f);

  // Open: every menu button does nothing.
  m.Click("PbPlayMahjong");
  m.Click("PbSoundOn");
  m.Click("PbContinue");
  m.Click("PbHelp");
  // A click that got through would show: the page would be 1, the sound off or Continue chosen.
  EXPECT_EQ(menu.MenuPageIdx, 0);
  EXPECT_TRUE(MenuScriptState::SelSoundFlag);
  EXPECT_FALSE(MenuScriptState::SelContinueFlag);

  // The guard falls from 0.75 to 0.5, then to 0.25 at the first press, which is ignored. The third
  // frame brings it to 0 before the press is looked at, so that press closes the picture. Steps of
  // 0.25 are exact in binary, so no rounding blurs the limit.
  m.t.Frames(1, 0.25f);
  m.t.engine().InjectPress({5, 5});
  m.t.Frames(1, 0.25f);  // 0.5 s: too early
  EXPECT_EQ(menu.MainPage, 4);
  m.t.engine().InjectPress({5, 5});
  m.t.Frames(1, 0.25f);  // 0.75 s: closes
  EXPECT_EQ(menu.MainPage, 0);
  // The full second is still there at the end of the closing frame, so that frame's own time is
  // not taken from the new guard.
  EXPECT_FLOAT_EQ(menu.KeyBusyTime, 1.0f);

  // 0.25 s of the guard is left here. Continue and Help still refuse, while the tile set button
  // and Home already work.
  m.t.Frames(3, 0.25f);  // 0.75 s after closing
  m.Click("PbContinue");
  m.Click("PbHelp");
  EXPECT_FALSE(MenuScriptState::SelContinueFlag);
  EXPECT_EQ(menu.MainPage, 0);
  m.Click("PbPlayAnimal");
  EXPECT_EQ(MenuScriptState::SelStyle, 1);
  m.Click("PbHome");
  // The fourth quarter second uses up the guard, and Continue responds again.
  m.t.Frames(1, 0.25f);  // 1 s after closing
  m.Click("PbContinue");
  EXPECT_TRUE(MenuScriptState::SelContinueFlag);
}

TEST(MenuScriptTest, HelpPictureIsDrawnAtNinetyPercentOfTheWidthKeepingItsShape) {
  MenuScene m;
  m.Open();
  // Immediate-mode commands carry no object to look up, so the picture is recognised by the name
  // of its background texture. The null check must precede reading that name.
  auto helpButtons = [&] {
    std::vector<pp::GuiCommand> found;
    for (const pp::GuiCommand& c : m.t.engine().gui().commands())
      if (c.kind == pp::GuiCommand::Kind::Button && c.style.normal.background != nullptr &&
          c.style.normal.background->name == "help")
        found.push_back(c);
    return found;
  };
  m.t.Frames(1);
  // Nothing may be drawn while help is closed; otherwise the single command found later would
  // prove little.
  EXPECT_TRUE(helpButtons().empty());
  m.Click("PbHelp");
  m.t.Frames(1);
  const std::vector<pp::GuiCommand> drawn = helpButtons();
  ASSERT_EQ(drawn.size(), 1u);
  // 640 x 900 on 720 x 1280: 648 wide, 911.25 high, centred.
  EXPECT_FLOAT_EQ(drawn[0].rect.width, 648);
  // 0.9 x 720 = 648, a scale of 648 / 640 = 1.0125, and 900 x 1.0125 = 911.25. The left edge is
  // (720 - 648) / 2 = 36 and the top 640 - 455.625 = 184.375.
  EXPECT_FLOAT_EQ(drawn[0].rect.height, 911.25f);
  EXPECT_FLOAT_EQ(drawn[0].rect.x, 36);
  EXPECT_FLOAT_EQ(drawn[0].rect.y, 640 - 455.625f);
  EXPECT_EQ(drawn[0].text, "");
}

TEST(MenuScriptTest, BackKeyQuitsFromEveryPageAndStoresNothing) {
  // Page 0 is the main page, 1 the difficulty page and 2 the open help picture.
  for (int page = 0; page < 3; ++page) {
    MenuScene m;
    m.Open();
    // Leaves an unsaved sound change pending on every page, so the missing key at the end shows
    // that quitting does not store it, unlike leaving for a run.
    m.Click("PbSoundOn");
    if (page == 1) m.Click("PbPlayMahjong");
    if (page == 2) m.Click("PbHelp");
    m.t.engine().InjectBackKey();
    m.t.Frames(1);
    EXPECT_TRUE(m.t.engine().quitRequested()) << "page " << page;
    EXPECT_FALSE(m.prefs().HasKey(keys::SelSoundFlag));
  }
}

TEST(MenuScriptTest, TitleOfTheLanguageStays) {
  // Only the exact spelling "Chinese" selects the Chinese title. Lower case, an empty name and
  // other languages get the English one.
  const std::pair<const char*, bool> cases[] = {
      {"Chinese", true}, {"English", false}, {"French", false}, {"chinese", false}, {"", false}};
  for (auto [language, chinese] : cases) {
    MenuScene m;
    // Must be set before Open, since the menu takes its own copy of the language on arrival.
    StartScriptState::Langauge = language;
    m.Open();
    EXPECT_TRUE(m.t.Logged(std::string("Lang = ") + language));
    EXPECT_EQ(m.menu().Langauge, language);
    EXPECT_EQ(m.Active("Title_zh"), chinese) << language;
    EXPECT_EQ(m.Active("Title_en"), !chinese) << language;
  }
}

TEST(MenuSceneTest, HoldsBothTitlesAndTheElevenButtonsUnderTheCanvas) {
  MenuScene m;
  // Loads the scene without running a frame, unlike Open. Both titles are still active at this
  // point; after the first frame only one is.
  m.t.world().LoadSceneNow("Menu");
  const std::pair<const char*, const char*> titles[] = {{"Title_en", "Pair Path"},
                                                        {"Title_zh", "对对连"}};
  for (auto [name, text] : titles) {
    pp::GameObject* title = m.Find(name);
    ASSERT_NE(title, nullptr) << name;
    EXPECT_TRUE(title->activeSelf());
    ASSERT_NE(title->GetComponent<pp::UiText>(), nullptr);
    EXPECT_EQ(title->GetComponent<pp::UiText>()->text(), text);
    EXPECT_NE(title->GetComponent<TextSpacing>(), nullptr);
  }
  for (const char* name : {"PbPlayMahjong", "PbPlayAnimal", "PbPlaySummer", "PbHelp", "PbContinue",
                           "PbEasy", "PbMedium", "PbHard", "PbHome", "PbSoundOn", "PbSoundOff"}) {
    pp::GameObject* b = m.Find(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_NE(b->GetComponent<pp::UiRect>(), nullptr) << name;
    EXPECT_NE(b->GetComponent<pp::UiImage>(), nullptr) << name;
    ASSERT_NE(b->GetComponent<pp::UiButton>(), nullptr) << name;
    // An unbound std::function is empty and would throw when called, so each button must have a
    // handler by the time the scene is built.
    EXPECT_TRUE(static_cast<bool>(b->GetComponent<pp::UiButton>()->onClick)) << name;
  }
  // The help picture's drawn height is worked out from the texture's own proportions, so its size
  // must not be zero.
  auto help = m.t.engine().resources().LoadTexture("Menu/help");
  ASSERT_NE(help, nullptr);
  EXPECT_GT(help->width, 0);
  EXPECT_GT(help->height, 0);
}

TEST(MenuRecords, EachDifficultyShowsItsStoredBestAndWonRuns) {
  MenuScene m;
  m.prefs().SetInt("RecordScore0", 4310);
  m.prefs().SetInt("RecordCount0", 2);
  m.prefs().SetInt("RecordScore2", -7);    // damaged: shown as nothing
  m.prefs().SetInt("RecordCount2", 2000);  // the stored count stops here
  m.Open();
  auto record = [&](int level) {
    return m.t.world().Find(MenuScript::kRecordLines[level])->GetComponent<pp::UiText>()->text();
  };
  EXPECT_EQ(record(0), "Easy: best 4310 · won 2");
  EXPECT_EQ(record(1), "Medium: best 0 · won 0");
  EXPECT_EQ(record(2), "Hard: best 0 · won 2000");
  // They show on the difficulty page only.
  EXPECT_FALSE(m.Active("Records"));
  m.Click("PbPlayAnimal");
  EXPECT_TRUE(m.Active("Records"));
  m.Click("PbHome");
  EXPECT_FALSE(m.Active("Records"));
}

TEST(MenuRuns, ContinueSaysWhichRunItResumes) {
  struct Case {
    int level, style, step;
    const char* shown;
  };
  // The stored step counts from 0 and the label from 1: level 1 with step 2 reads M-3. Style 7 is
  // unknown and is shown as Animal, so a bad style, unlike a bad level, does not hide Continue.
  for (const Case c :
       {Case{1, 1, 2, "Medium · Animal · M-3"}, Case{0, 0, 0, "Easy · Mahjong · E-1"},
        Case{2, 2, 4, "Hard · Summer · H-5"}, Case{2, 7, 1, "Hard · Animal · H-2"}}) {
    MenuScene m;
    m.prefs().SetInt("RdProgressCleanFlag", 2);
    m.prefs().SetInt("RdLevel", c.level);
    m.prefs().SetInt("RdStyle", c.style);
    m.prefs().SetInt("RdStep", c.step);
    m.Open();
    ASSERT_TRUE(m.Active("PbContinue"));
    EXPECT_EQ(m.Find("PbContinue/Run")->GetComponent<pp::UiText>()->text(), c.shown);
    EXPECT_EQ(m.Find("PbContinue/Label")->GetComponent<pp::UiText>()->text(), "Continue");
  }
}

TEST(MenuRuns, TheDifficultyPageNamesTheTileSetChosen) {
  MenuScene m;
  m.Open();
  EXPECT_FALSE(m.Active("TextTileSet"));
  // The same menu serves all three rounds, so the text must be rewritten at each choice and not
  // just on the first. Home hides it in between.
  for (const auto& [button, name] :
       {std::pair{"PbPlaySummer", "Summer"}, std::pair{"PbPlayMahjong", "Mahjong"},
        std::pair{"PbPlayAnimal", "Animal"}}) {
    m.Click(button);
    ASSERT_TRUE(m.Active("TextTileSet"));
    EXPECT_EQ(m.Find("TextTileSet")->GetComponent<pp::UiText>()->text(),
              std::string("Tile set: ") + name);
    m.Click("PbHome");
    EXPECT_FALSE(m.Active("TextTileSet"));
  }
}

}  // namespace
