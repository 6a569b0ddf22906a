// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The device language: locale names, the environment, the start-up
// controller's normalisation and the menu title it picks.
#include <cstdlib>
#include <optional>
#include <string>

#include "menu/start_script.hpp"
#include "platform/language.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

TEST(LanguageTest, LocaleGivesThePlatformsLanguageName) {
  // The region picks between the two Chinese names, while an encoding after the dot or a modifier
  // after the at sign changes nothing. A hyphen works as separator and upper case is accepted. An
  // unset-like locale (empty, C, POSIX) gives English, but an unrecognised language gives Unknown.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK.Big5HKSCS", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"zh-Hant-TW", "ChineseTraditional"},
      {"en_US.UTF-8", "English"},
      {"en_GB", "English"},
      {"fr_FR@euro", "French"},
      {"de_DE.UTF-8", "German"},
      {"ja_JP.eucJP", "Japanese"},
      {"pt_BR", "Portuguese"},
      {"nb_NO", "Norwegian"},
      {"ES_es", "Spanish"},
      {"", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"xx_YY", "Unknown"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(pp::LanguageFromLocale(locale), name) << locale;
}

// Sets or clears an environment variable for the test's length.
class ScopedEnv {
 public:
  // Keeps the name as a pointer, so the string must outlive the object; the literals used here do.
  // A null value removes the variable, whereas an empty string sets it to empty, and the cases
  // below need both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the text getenv returns may change once setenv runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was absent before is removed again rather than left empty, so later tests see
  // the same environment.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LanguageTest, EnvironmentIsReadInTheOrderLcAllLcMessagesLang) {
  struct Case {
    const char *all, *messages, *lang, *expected;
  };
  // The second row has LC_ALL set but empty, and the lookup passes on to LC_MESSAGES, giving
  // French. With all three absent the answer is English.
  const Case cases[] = {
      {"de_DE", "fr_FR", "zh_TW", "German"},
      {"", "fr_FR", "zh_TW", "French"},
      {nullptr, nullptr, "zh_TW.UTF-8", "ChineseTraditional"},
      {nullptr, nullptr, nullptr, "English"},
  };
  for (const Case& c : cases) {
    // Every row controls all three variables, so the locale of the machine running the test cannot
    // leak in. They are restored at the end of each pass.
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(pp::DeviceLanguageFromEnvironment(), c.expected);
  }
}

// From the device language to the menu's title, through the real scenes.
TEST(LanguageTest, ChineseDevicesGetTheChineseTitleOthersTheEnglishOne) {
  struct Case {
    const char* device;
    const char* normalised;
    bool chinese;
  };
  const Case cases[] = {{"ChineseSimplified", "Chinese", true},
                        {"ChineseTraditional", "Chinese", true},
                        {"Chinese", "Chinese", true},
                        {"English", "English", false},
                        {"French", "French", false}};
  for (const Case& c : cases) {
    pp::test::TestEngine t(720, 1280, c.device);
    // The pictures and both scenes are registered before Start loads, because Start moves on to
    // Menu by itself.
    RegisterMenuResources(t.engine().resources());
    t.world().RegisterScene("Start", BuildStartScene);
    t.world().RegisterScene("Menu", BuildMenuScene);
    t.world().LoadSceneNow("Start");
    // Checked before any frame runs: the normalised name must be in place as soon as the scene has
    // loaded.
    EXPECT_EQ(StartScriptState::Langauge, c.normalised) << c.device;
    // Four steps of 0.25 s make 1 s, past the 0.75 s after which the start-up scene gives way to
    // the menu.
    t.Frames(4, 0.25f);
    ASSERT_EQ(t.world().activeScene(), "Menu");
    EXPECT_EQ(t.world().Find("MenuGroup/Canvas/Title_zh")->activeSelf(), c.chinese) << c.device;
    EXPECT_EQ(t.world().Find("MenuGroup/Canvas/Title_en")->activeSelf(), !c.chinese) << c.device;
  }
}

// The menu's texts come from the catalog of the device language.
TEST(LanguageTest, MenuTextsAreDrawnInTheDeviceLanguage) {
  struct Case {
    const char* device;
    const char* title;  // the title left active
    const char* mahjong;
    const char* hard;
  };
  // Simplified and traditional devices share one normalised name but expect different titles, so
  // the texts must follow the device language itself. French expects the English texts.
  const Case cases[] = {{"ChineseSimplified", "对对连", "麻将", "困难"},
                        {"Chinese", "对对连", "麻将", "困难"},
                        {"ChineseTraditional", "對對連", "麻將", "困難"},
                        {"English", "Pair Path", "Mahjong", "Hard"},
                        {"French", "Pair Path", "Mahjong", "Hard"}};
  for (const Case& c : cases) {
    pp::test::TestEngine t(720, 1280, c.device);
    RegisterTranslations(t.engine());
    RegisterMenuResources(t.engine().resources());
    t.world().RegisterScene("Start", BuildStartScene);
    t.world().RegisterScene("Menu", BuildMenuScene);
    t.world().LoadSceneNow("Start");
    t.Frames(4, 0.25f);
    ASSERT_EQ(t.world().activeScene(), "Menu");
    auto text = [&](const char* path) {
      return t.world()
          .Find(std::string("MenuGroup/Canvas/") + path)
          ->GetComponent<pp::UiText>()
          ->text();
    };
    // The object is chosen by script family and its text by the catalog: a ChineseTraditional
    // device reads its traditional title from Title_zh.
    const bool chinese = std::string(c.device).starts_with("Chinese");
    EXPECT_EQ(text(chinese ? "Title_zh" : "Title_en"), c.title) << c.device;
    EXPECT_EQ(text("PbPlayMahjong/Label"), c.mahjong) << c.device;
    EXPECT_EQ(text("PbHard/Label"), c.hard) << c.device;
  }
}

// A language the game has no texts for is named in one line, with the language
// the texts are shown in; a translated one, and English, say nothing.
TEST(LanguageTest, ALanguageWithoutTranslationIsNamedInOneLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"Klingon", "Language Klingon has no translation; the texts are in English"},
      {"French", "Language French has no translation; the texts are in English"},
      {"English", nullptr},
      {"ChineseTraditional", nullptr}};
  for (auto [device, line] : cases) {
    pp::test::TestEngine t(720, 1280, device);
    RegisterTranslations(t.engine());
    int said = 0;
    for (const pp::LogLine& l : t.log())
      if (l.text.starts_with("Language ")) ++said;
    EXPECT_EQ(said, line ? 1 : 0) << device;
    if (line) {
      EXPECT_TRUE(t.Logged(line)) << device;
    }
  }
}

}  // namespace
