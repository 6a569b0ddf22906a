// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/modes_page.hpp"

#include <algorithm>

#include "look/modes_look.hpp"
#include "menu/menu_script.hpp"
#include "modes/active_deal.hpp"
#include "modes/mode_launch.hpp"
#include "modes/settings.hpp"
#include "modes/statistics.hpp"
#include "platform/countdown.hpp"
#include "platform/engine.hpp"
#include "state/shared_names.hpp"
#include "state/shared_state.hpp"

namespace modes {

namespace {

namespace lk = look::modes;

constexpr float kPressBusy = 0.25f;  // a double tap on Play starts one deal
constexpr float kLeaveBusy = 1.75f;

pp::GameObject* Find(std::string_view path) { return pp::TheWorld().Find(path); }

void SetText(pp::GameObject* obj, const std::string& text) {
  if (auto* t = obj ? obj->GetComponent<pp::UiText>() : nullptr) t->SetText(text);
}
void SetText(std::string_view path, const std::string& text) { SetText(Find(path), text); }
void SetLabel(std::string_view path, const std::string& text) {
  pp::GameObject* b = Find(path);
  SetText(b ? b->FindChild(kLabel) : nullptr, text);
}
void SetTint(pp::GameObject* obj, pp::Color color) {
  if (auto* image = obj ? obj->GetComponent<pp::UiImage>() : nullptr) image->color = color;
}

// A child of a page whose name is made at run time ("Digit3").
std::string Child(const pp::ScenePath& page, const std::string& leaf) {
  return std::string(page.path()) + "/" + leaf;
}

int Power10(int digit) {
  int p = 1;
  for (int i = digit + 1; i < kDigits; ++i) p *= 10;
  return p;
}

const char* PaceName(bool relaxed) { return relaxed ? pp::TrId("Relaxed") : pp::TrId("Timed"); }

tile_sets::TileSet SetOf(int style) { return tile_sets::kAll[std::clamp(style, 0, kStyles - 1)]; }

}  // namespace

void ModesPage::Start() {
  PageIdx = OpenOn;
  OpenOn = kPageHub;
  Choice = ModesStore::Current().Numbered();
  ShowPage();
}

void ModesPage::ShowPage() {
  const pp::ScenePath pages[] = {kHub, kStatistics, kSettings, kAbout};
  for (int i = 0; i < 4; ++i)
    if (pp::GameObject* page = Find(pages[i])) page->SetActive(i == PageIdx);
  const char* titles[] = {pp::TrId("More ways to play"), pp::TrId("Statistics"),
                          pp::TrId("Settings"), pp::TrId("About")};
  SetText(kTitle, pp::Tr(titles[PageIdx]));
  SetLabel(kPbBack, pp::Tr("Back"));
  Refresh();
}

void ModesPage::Refresh() {
  if (PageIdx == kPageHub) RefreshHub();
  if (PageIdx == kPageStatistics) RefreshStatistics();
  if (PageIdx == kPageSettings) RefreshSettings();
}

void ModesPage::RefreshHub() {
  const ModesStore store = ModesStore::Current();
  const DailyDeal today = TodaysDeal();
  SetText(kDailyTitle, pp::FormatText(pp::Tr("Daily deal · %s"), {IsoDate(today.date)}));
  SetText(kDailyKind, KindText(today.kind));
  const DailyDay day = store.Daily(today.date);
  std::string status = pp::Tr("Not played yet");
  if (day.cleared)
    status = pp::FormatText(pp::Tr("Cleared · best %s · %s s left"),
                            {std::to_string(day.bestScore), std::to_string(day.bestSecondsLeft)});
  else if (day.played)
    status = pp::FormatText(pp::Tr("Not cleared yet · best %s"), {std::to_string(day.bestScore)});
  SetText(kDailyStatus, status);
  const DailyStats stats = store.DailySummary(today.date);
  SetText(kDailyStreak,
          pp::FormatText(pp::Tr("Streak %s · best streak %s"),
                         {std::to_string(stats.streak), std::to_string(stats.bestStreak)}));
  SetLabel(kPbDailyPlay, pp::Tr(day.played ? pp::TrId("Play again") : pp::TrId("Play")));

  SetText(kNumberTitle, pp::Tr("Numbered deal"));
  for (int d = 0; d < kDigits; ++d)
    SetText(Child(kHub, kDigitText + std::to_string(d)),
            std::to_string(Choice.number / Power10(d) % 10));
  SetLabel(kPbNumberSet, pp::Tr(SetName(SetOf(Choice.style))));
  SetLabel(kPbNumberLevel, pp::Tr(LevelName(Choice.level)));
  SetLabel(kPbNumberPace, pp::Tr(PaceName(Choice.relaxed)));
  SetLabel(kPbNumberPlay, pp::FormatText(pp::Tr("Play deal %s"), {std::to_string(Choice.number)}));
  SetLabel(kPbRelaxed, pp::FormatText(pp::Tr("Relaxed play · %s"),
                                      {KindText({SetOf(Choice.style), Choice.level})}));
  SetLabel(kPbStatistics, pp::Tr("Statistics"));
  SetLabel(kPbSettings, pp::Tr("Settings"));
  SetLabel(kPbAbout, pp::Tr("About"));
}

void ModesPage::RefreshStatistics() {
  const ModesStore store = ModesStore::Current();
  const pp::LocalDate today = DealDate();
  int r = 0;
  for (const StatRow& row : StatRows()) {
    auto cell = [&](int column) {
      return Child(kStatistics, kStatCell + std::to_string(r) + "_" + std::to_string(column));
    };
    SetText(cell(0), pp::Tr(row.label));
    for (int level = 0; level < kLevels; ++level) {
      std::string text;
      if (row.kind == StatRow::Kind::kHeading) text = pp::Tr(LevelName(level));
      if (row.kind == StatRow::Kind::kPerLevel) text = row.value(store, level, today);
      if (row.kind == StatRow::Kind::kSingle && level == 0) text = row.value(store, 0, today);
      SetText(cell(level + 1), text);
    }
    ++r;
  }
  const std::vector<DailyDay> days = store.DailyCalendar(today, kCalendarDays);
  const long first = DayNumber(today) - kCalendarDays + 1;
  for (int i = 0; i < kCalendarDays; ++i) {
    pp::GameObject* chip = Find(Child(kStatistics, kCalendarDay + std::to_string(i)));
    const DailyDay& day = days[static_cast<size_t>(i)];
    SetTint(chip, day.cleared ? lk::kDayCleared : day.played ? lk::kDayPlayed : lk::kDayNone);
    SetText(chip ? chip->FindChild(kLabel) : nullptr, std::to_string(DateOfDay(first + i).day));
  }
}

void ModesPage::RefreshSettings() {
  const Settings settings = ModesStore::Current().CurrentSettings();
  for (int i = 0; i < kLanguageCount; ++i) {
    pp::GameObject* b = Find(Child(kSettings, kPbLanguage + std::to_string(i)));
    SetTint(b, static_cast<int>(settings.language) == i ? lk::kChosen : lk::kNotChosen);
    SetText(b ? b->FindChild(kLabel) : nullptr, LanguageLabel(static_cast<Language>(i)));
  }
  SetLabel(kPbSound,
           pp::Tr(MenuScriptState::SelSoundFlag ? pp::TrId("Sound: on") : pp::TrId("Sound: off")));
  SetTint(Find(kPbSound), MenuScriptState::SelSoundFlag ? lk::kChosen : lk::kNotChosen);
  SetLabel(kPbReduceMotion, pp::Tr(settings.reduceMotion ? pp::TrId("Reduce motion: on")
                                                         : pp::TrId("Reduce motion: off")));
  SetTint(Find(kPbReduceMotion), settings.reduceMotion ? lk::kChosen : lk::kNotChosen);
}

void ModesPage::Update() {
  if (KeyBusyTime >= 0) pp::CountDown(KeyBusyTime, pp::DeltaTime());
  // The deal's number takes digits typed on the hub.
  for (pp::Key key : pp::E().input().keysDown) {
    const int k = static_cast<int>(key) - static_cast<int>(pp::Key::Digit0);
    if (k >= 0 && k <= 9) OnTypeDigit(k);
    if (key == pp::Key::Backspace) OnTypeDigit(-1);
  }
}

void ModesPage::OnGUI() {
  if (pp::E().input().backKeyDown) OnBack();
}

void ModesPage::OnOpen(int page) {
  if (page < kPageHub || page > kPageAbout) return;
  PageIdx = page;
  ShowPage();
}

void ModesPage::OnBack() {
  if (Busy()) return;
  if (PageIdx != kPageHub) {
    OnOpen(kPageHub);
    return;
  }
  KeyBusyTime = kLeaveBusy;
  ModesStore::Current().SetNumberedChoice(Choice);
  pp::TheWorld().LoadScene(scene_names::kMenu);
}

void ModesPage::Leave() {
  KeyBusyTime = kLeaveBusy;
  // Leaving the deal comes back here.
  SetLeaveHandler([] { pp::TheWorld().LoadScene(kModesScene); });
}

void ModesPage::OnPlayDaily() {
  if (Busy()) return;
  Leave();
  StartDailyDeal();
}

void ModesPage::OnDigitStep(int digit, int delta) {
  if (digit < 0 || digit >= kDigits) return;
  const int p = Power10(digit);
  const int old = Choice.number / p % 10;
  const int now = (old + delta % 10 + 10) % 10;
  Choice.number = std::clamp(Choice.number + (now - old) * p, kFirstDealNumber, kLastDealNumber);
  RefreshHub();
}

void ModesPage::OnTypeDigit(int digit) {
  if (PageIdx != kPageHub) return;
  int n = digit < 0 ? Choice.number / 10 : (Choice.number * 10 + digit) % 1000000;
  Choice.number = std::clamp(n, kFirstDealNumber, kLastDealNumber);
  RefreshHub();
}

void ModesPage::OnCycleSet() {
  Choice.style = (Choice.style + 1) % kStyles;
  RefreshHub();
}

void ModesPage::OnCycleLevel() {
  Choice.level = (Choice.level + 1) % kLevels;
  RefreshHub();
}

void ModesPage::OnCyclePace() {
  Choice.relaxed = !Choice.relaxed;
  RefreshHub();
}

void ModesPage::OnPlayNumbered() {
  if (Busy()) return;
  ModesStore::Current().SetNumberedChoice(Choice);
  Leave();
  StartNumberedDeal(Choice.number, {SetOf(Choice.style), Choice.level},
                    Choice.relaxed ? Pace::Relaxed : Pace::Timed);
}

void ModesPage::OnPlayRelaxed() {
  if (Busy()) return;
  ModesStore::Current().SetNumberedChoice(Choice);
  Leave();
  StartRelaxed({SetOf(Choice.style), Choice.level});
}

void ModesPage::OnLanguage(int language) {
  if (Busy() || language < 0 || language >= kLanguageCount) return;
  ModesStore store = ModesStore::Current();
  Settings settings = store.CurrentSettings();
  if (static_cast<int>(settings.language) == language) return;
  settings.language = static_cast<Language>(language);
  store.SetSettings(settings);
  pp::Log("Settings language " + std::string(LanguageCode(settings.language)));
  ApplySettings(pp::E(), settings);
  // Every text of the scene is built in the new language.
  KeyBusyTime = kPressBusy;
  OpenOn = kPageSettings;
  ModesStore::Current().SetNumberedChoice(Choice);
  pp::TheWorld().LoadScene(kModesScene);
}

void ModesPage::OnSound() {
  StoreSound(!MenuScriptState::SelSoundFlag);
  RefreshSettings();
}

void ModesPage::OnReduceMotion() {
  ModesStore store = ModesStore::Current();
  Settings settings = store.CurrentSettings();
  settings.reduceMotion = !settings.reduceMotion;
  store.SetSettings(settings);
  ApplySettings(pp::E(), settings);
  RefreshSettings();
}

void ModesEntry::Update() {
  pp::GameObject* button = Find(kPbModes);
  pp::GameObject* menuObj = Find(MenuScript::kController);
  const MenuScript* menu = menuObj ? menuObj->GetComponent<MenuScript>() : nullptr;
  if (button && menu) button->SetActive(menu->MenuPageIdx == 0);
}

void ModesEntry::OnButtonModes() {
  pp::GameObject* menuObj = Find(MenuScript::kController);
  MenuScript* menu = menuObj ? menuObj->GetComponent<MenuScript>() : nullptr;
  if (!menu || menu->MainPage != MenuScript::kPageMenu || menu->KeyBusyTime > 0) return;
  // A sound switched in the menu is kept, as a run started from the menu keeps it.
  if (menu->ChangeSettingFlag) menu->WriteSetting();
  menu->KeyBusyTime = kLeaveBusy;
  pp::TheWorld().LoadScene(kModesScene);
}

}  // namespace modes
