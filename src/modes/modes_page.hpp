// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The page of what stands beside the classic run, in a scene of its own
// ("Modes"), reached from the round button in the menu's top left corner:
// the hub (today's deal, a numbered deal, relaxed play) and three pages
// behind it (statistics, settings, About). Its controller ModesPage shows one
// page at a time and fills in its texts from the modes' store.
#pragma once

#include <array>
#include <string>

#include "menu/menu_script.hpp"
#include "modes/modes_store.hpp"
#include "platform/behaviour.hpp"
#include "platform/scene_path.hpp"

namespace modes {

inline constexpr const char* kModesScene = "Modes";

// The menu's entry: a round button in the top left corner, opposite the sound
// switch, shown on the menu's main page.
inline constexpr pp::ScenePath kPbModes = MenuScript::kCanvas / "PbModes";
inline constexpr pp::ScenePath kModesEntry = MenuScript::kGroup / "ModesEntry";

inline constexpr pp::ScenePath kGroup{"ModesGroup"};
inline constexpr pp::ScenePath kController = kGroup / "ModesPage";
inline constexpr pp::ScenePath kCanvas = kGroup / "Canvas";
inline constexpr pp::ScenePath kTitle = kCanvas / "Title";
inline constexpr pp::ScenePath kPbBack = kCanvas / "PbBack";
// The four pages, each a group of its own under the canvas.
inline constexpr pp::ScenePath kHub = kCanvas / "Hub";
inline constexpr pp::ScenePath kStatistics = kCanvas / "Statistics";
inline constexpr pp::ScenePath kSettings = kCanvas / "Settings";
inline constexpr pp::ScenePath kAbout = kCanvas / "About";

// The hub: today's deal.
inline constexpr pp::ScenePath kDailyTitle = kHub / "DailyTitle";
inline constexpr pp::ScenePath kDailyKind = kHub / "DailyKind";
inline constexpr pp::ScenePath kDailyStatus = kHub / "DailyStatus";
inline constexpr pp::ScenePath kDailyStreak = kHub / "DailyStreak";
inline constexpr pp::ScenePath kPbDailyPlay = kHub / "PbDailyPlay";
// A numbered deal: six digits, each with a step up above and down below.
inline constexpr pp::ScenePath kNumberTitle = kHub / "NumberTitle";
inline constexpr int kDigits = 6;
inline constexpr const char* kDigitText = "Digit";      // + index, 0 = the leftmost
inline constexpr const char* kPbDigitUp = "PbDigitUp";  // + index
inline constexpr const char* kPbDigitDown = "PbDigitDown";
inline constexpr pp::ScenePath kPbNumberSet = kHub / "PbNumberSet";
inline constexpr pp::ScenePath kPbNumberLevel = kHub / "PbNumberLevel";
inline constexpr pp::ScenePath kPbNumberPace = kHub / "PbNumberPace";
inline constexpr pp::ScenePath kPbNumberPlay = kHub / "PbNumberPlay";
inline constexpr pp::ScenePath kPbRelaxed = kHub / "PbRelaxed";
inline constexpr pp::ScenePath kPbStatistics = kHub / "PbStatistics";
inline constexpr pp::ScenePath kPbSettings = kHub / "PbSettings";
inline constexpr pp::ScenePath kPbAbout = kHub / "PbAbout";

// Statistics: a table of texts, "Cell<row>_<column>", and the calendar's
// days, "Day<index>" (0 = 29 days ago, 29 = today).
inline constexpr const char* kStatCell = "Cell";
inline constexpr const char* kCalendarDay = "Day";
inline constexpr int kCalendarDays = 30;

// Settings: the language's four choices (in the order of Language), sound,
// less motion.
inline constexpr const char* kPbLanguage = "PbLanguage";  // + Language's index
inline constexpr pp::ScenePath kPbSound = kSettings / "PbSound";
inline constexpr pp::ScenePath kPbReduceMotion = kSettings / "PbReduceMotion";

// About: its lines.
inline constexpr pp::ScenePath kAboutText = kAbout / "Text";

// Every button's text is its child "Label".
inline constexpr const char* kLabel = "Label";

class ModesPage : public pp::Behaviour {
 public:
  enum Page { kPageHub = 0, kPageStatistics, kPageSettings, kPageAbout };

  // The page the scene opens on at its next build: the hub from the menu; the
  // settings again after a language change rebuilt it.
  static inline int OpenOn = kPageHub;

  // Before the first frame: reads the store and shows the page asked for.
  void Start() override;
  // Once per frame: the input guard; digits typed for the deal's number.
  void Update() override;
  // Each GUI pass: the back key goes back a page (from the hub, to the menu).
  void OnGUI() override;

  // Button handlers (bound in the scene).
  void OnOpen(int page);
  void OnBack();
  void OnPlayDaily();
  void OnDigitStep(int digit, int delta);
  void OnCycleSet();
  void OnCycleLevel();
  void OnCyclePace();
  void OnPlayNumbered();
  void OnPlayRelaxed();
  void OnLanguage(int language);
  void OnSound();
  void OnReduceMotion();
  // A digit typed: shifts into the number from the right; -1 takes the
  // rightmost digit away.
  void OnTypeDigit(int digit);

  int PageIdx = kPageHub;
  NumberedChoice Choice;
  float KeyBusyTime = 0;

  // Fills in every text of the page on show.
  void Refresh();

 private:
  void ShowPage();
  void RefreshHub();
  void RefreshStatistics();
  void RefreshSettings();
  bool Busy() const { return KeyBusyTime > 0; }
  // Keeps the choice and leaves for a deal.
  void Leave();
};

// The menu's entry button: shown only on the menu's main page. It sits on
// "MenuGroup/ModesEntry" (outside the canvas, so it draws nothing).
class ModesEntry : public pp::Behaviour {
 public:
  // Once per frame: the button follows the menu's page.
  void Update() override;
  // The button's handler: the menu's own guards hold (help open, busy).
  static void OnButtonModes();
};

// Builds the "Modes" scene; adds the entry button to the menu scene being
// built (under its canvas, after its own objects, so nothing of the menu
// moves).
void BuildModesScene(pp::World& world);
// Sets a button's "Label" text.
void SetLabelText(pp::GameObject& button, const std::string& text);
void AddModesEntry(pp::World& world);

}  // namespace modes
