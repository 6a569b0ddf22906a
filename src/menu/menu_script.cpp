// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "menu/menu_script.hpp"
#include "platform/countdown.hpp"

#include <algorithm>
#include <string>

#include "platform/engine.hpp"
#include "state/prefs_keys.hpp"
#include "state/run_events.hpp"
#include "state/run_names.hpp"
#include "state/shared_names.hpp"

namespace {

// InitTitle compares for equality, so this must stay the spelling that
// StartScript::NormaliseLanguage returns for both Chinese variants.
constexpr const char* kChinese = "Chinese";
constexpr float kHelpOpenBusy = 0.75f;  // the help cannot close sooner
constexpr float kHelpCloseBusy = 1.0f;  // guarded buttons rest after closing
constexpr float kLeaveBusy = 1.75f;     // one scene load per choice

// An object the scene lacks is passed over, so callers need no check of their own.
void SetActive(const pp::ObjectRef& ref, bool active) {
  if (pp::GameObject* obj = ref.Get()) obj->SetActive(active);
}

pp::ObjectRef FindObject(const char* path) { return pp::TheWorld().Find(path); }

void SetTextOf(pp::GameObject* obj, const std::string& text) {
  if (auto* t = obj ? obj->GetComponent<pp::UiText>() : nullptr) t->SetText(text);
}

}  // namespace

void MenuScript::Start() {
  // StartScript::Awake has to have run by now, since it writes the name copied here.
  Langauge = StartScriptState::Langauge;
  pp::Log("Lang = " + Langauge);
  InitTitle();
  InitMenuDialog();
  gs_Dialog_Help.normal.background = myGUI_Dialog_Help;
  // Every arrival in the menu asks for a fresh banner and interstitial.
  StartScriptState::BannerViewReloadFlag = true;
  StartScriptState::InterstitialReloadFlag = true;
  ReadProgress();
  ShowRecords();
  ShowStoredRun();
  MenuPageIdx = 0;
  SetMenuPage();
  MainPage = kPageMenu;
  SelFunction = 0;
  ChangeSettingFlag = false;
  ReadSetting();
  // SetMenuPage has already set the sound buttons, but from the flag as it stood before
  // ReadSetting. This call brings them in line with the stored value.
  SetSoundStatus();
  RunStep = 0;
}

void MenuScript::InitTitle() {
  // Both titles are active in the scene; exactly one stays.
  if (Langauge == kChinese)
    SetActive(FindObject(kTitleEn), false);
  else
    SetActive(FindObject(kTitleZh), false);
}

void MenuScript::InitMenuDialog() {
  for (const tile_sets::Row& row : tile_sets::kList)
    PbPlaySets[static_cast<size_t>(tile_sets::NumberOf(row.set))] =
        FindObject((std::string(kCanvas.path()) + "/" + row.button).c_str());
  PbHelp = FindObject(kPbHelp);
  PbContinue = FindObject(kPbContinue);
  PbEasy = FindObject(kPbEasy);
  PbMedium = FindObject(kPbMedium);
  PbHard = FindObject(kPbHard);
  PbHome = FindObject(kPbHome);
  PbSoundOn = FindObject(kPbSoundOn);
  PbSoundOff = FindObject(kPbSoundOff);
}

void MenuScript::ReadProgress() {
  pp::Prefs& prefs = pp::E().prefs();
  // Every stored run that is not offered says why; none stored (absent) and
  // a run that has ended (1) are not stored runs.
  const int flag = prefs.GetInt(keys::RdProgressCleanFlag);
  if (flag != 2) {
    if (flag != 0 && flag != 1)
      pp::Log("ReadProgress RdProgressCleanFlag " + std::to_string(flag) +
              " is neither 1 nor 2, no Continue");
    SavedFileFlag = false;
    return;
  }
  // A run stored with a difficulty the game does not have cannot be rebuilt;
  // offering it would start a stage with no board size.
  const int level = prefs.GetInt(keys::RdLevel);
  if (level < 0 || level > 2) {
    pp::Log("ReadProgress RdLevel " + std::to_string(level) + " is no difficulty, no Continue");
    SavedFileFlag = false;
    return;
  }
  SavedFileFlag = true;
  SelNewStep = prefs.GetInt(keys::SelNewStep);
  SelStep = prefs.GetInt(keys::RdStep);
  // A stage-won store past the last stage has nothing left to play.
  if (SelNewStep == 1 && SelStep > run_stage::kLast) {
    pp::Log("ReadProgress RdStep " + std::to_string(SelStep) +
            " after a won stage is past the last stage, no Continue");
    SavedFileFlag = false;
  }
}

void MenuScript::SetMenuPage() {
  const bool main = MenuPageIdx == 0;
  for (const pp::ObjectRef& pb : PbPlaySets) SetActive(pb, main);
  for (const pp::ObjectRef* pb : {&PbHelp, &PbContinue}) SetActive(*pb, main);
  for (const pp::ObjectRef* pb : {&PbEasy, &PbMedium, &PbHard, &PbHome}) SetActive(*pb, !main);
  // The difficulty page names the tile set it starts, and shows the records
  // of each difficulty (of every tile set) under its buttons.
  SetActive(FindObject(kRecords), !main);
  pp::GameObject* tileSet = FindObject(kTextTileSet).Get();
  if (tileSet) {
    tileSet->SetActive(!main);
    SetTextOf(tileSet,
              pp::FormatText(pp::Tr("Tile set: %s"), {pp::Tr(run_names::TileSet(SelStyle))}));
  }
  if (main) {
    if (!SavedFileFlag) SetActive(PbContinue, false);
    SetSoundStatus();
  } else {
    SetActive(PbSoundOn, false);
    SetActive(PbSoundOff, false);
  }
}

void MenuScript::ShowRecords() {
  pp::Prefs& prefs = pp::E().prefs();
  for (int level = 0; level < 3; ++level) {
    pp::GameObject* line = FindObject(kRecordLines[level]).Get();
    auto* text = line ? line->GetComponent<pp::UiText>() : nullptr;
    if (!text) continue;
    // The stored count stops at 2000; a damaged store cannot show less than nothing.
    const int best = std::max(0, prefs.GetInt(keys::RecordScorePrefix + std::to_string(level)));
    const int won =
        std::clamp(prefs.GetInt(keys::RecordCountPrefix + std::to_string(level)), 0, 2000);
    text->SetText(pp::FormatText(
        pp::Tr("%s: best %s · won %s"),
        {pp::Tr(run_names::Difficulty(level)), std::to_string(best), std::to_string(won)}));
  }
}

// Must follow ReadProgress: SavedFileFlag vouches that the level read here is 0 to 2 and that
// SelStep holds the stored step.
void MenuScript::ShowStoredRun() {
  pp::GameObject* button = PbContinue.Get();
  if (!button || !SavedFileFlag) return;
  pp::Prefs& prefs = pp::E().prefs();
  const int level = prefs.GetInt(keys::RdLevel);
  SetTextOf(button->FindChild(kRunText),
            pp::FormatText(pp::Tr("%s · %s · %s"),
                           {pp::Tr(run_names::Difficulty(level)),
                            pp::Tr(run_names::TileSet(prefs.GetInt(keys::RdStyle))),
                            run_names::Stage(level, SelStep)}));
}

void MenuScript::ReadSetting() {
  SelSoundFlag = pp::E().prefs().GetInt(keys::SelSoundFlag) != kSoundOffStored;
}

void MenuScript::WriteSetting() {
  pp::E().prefs().SetInt(keys::SelSoundFlag, SelSoundFlag ? kSoundOnStored : kSoundOffStored);
}

void MenuScript::SetSoundStatus() {
  SetActive(PbSoundOn, SelSoundFlag);
  SetActive(PbSoundOff, !SelSoundFlag);
}

// Checks the help page but not Busy, so it also answers during the rest after closing the help; it
// turns the page and loads nothing.
void MenuScript::ChooseStyle(int style) {
  if (HelpOpen()) return;
  SelStyle = style;
  MenuPageIdx = 1;
  SetMenuPage();
}

void MenuScript::OnButtonPlaySet(int set) { ChooseStyle(set); }
void MenuScript::OnButtonPlayMahjong() {
  OnButtonPlaySet(tile_sets::NumberOf(tile_sets::TileSet::Mahjong));
}
void MenuScript::OnButtonPlayAnimal() {
  OnButtonPlaySet(tile_sets::NumberOf(tile_sets::TileSet::Animal));
}
void MenuScript::OnButtonPlaySummer() {
  OnButtonPlaySet(tile_sets::NumberOf(tile_sets::TileSet::Summer));
}

void MenuScript::OnButtonHome() {
  if (HelpOpen()) return;
  MenuPageIdx = 0;
  SetMenuPage();
}

void MenuScript::OnButtonSound(int val) {
  if (HelpOpen()) return;
  ChangeSettingFlag = true;
  // 1 means off and everything else on, the same reading ReadSetting gives the stored number.
  SelSoundFlag = val != 1;
  SetSoundStatus();
}

void MenuScript::OnButtonHelp() {
  if (HelpOpen() || Busy()) return;
  // Without this wait, the press that opens the help could be taken by Update as the tap that
  // closes it.
  KeyBusyTime = kHelpOpenBusy;
  MainPage = kPageHelp;
}

void MenuScript::OnButtonContinue() {
  if (HelpOpen() || Busy()) return;
  if (ChangeSettingFlag) WriteSetting();
  KeyBusyTime = kLeaveBusy;
  SelContinueFlag = true;
  // StartScript outlives the scene load and picks this flag up in TakeRequest.
  StartScriptState::InterstitialShowFlag = true;
  pp::TheWorld().LoadScene(scene_names::kMainGame);
}

// Needs no HelpOpen check: Help and the difficulty buttons sit on different pages, and ChooseStyle
// does not turn the page while the help is open.
void MenuScript::ChooseLevel(int level) {
  if (Busy()) return;
  KeyBusyTime = kLeaveBusy;
  SelLevel = level;
  SelFunction = 1;
}

void MenuScript::OnButtonEasy() { ChooseLevel(0); }
void MenuScript::OnButtonMedium() { ChooseLevel(1); }
void MenuScript::OnButtonHard() { ChooseLevel(2); }

void MenuScript::Update() {
  if (SelFunction == 1) {
    // A sound change is kept only when it is carried into a run.
    if (ChangeSettingFlag) WriteSetting();
    SelStep = 0;
    CurrentScore = 0;
    CurrentTotalScore = 0;
    CurrentRunTime = 0.0f;
    StartScriptState::InterstitialShowFlag = true;
    pp::TheWorld().LoadScene(scene_names::kMainGame);
    SelFunction = 0;
    RunEvents::Tell({RunEvent::Kind::kRunStarted, SelLevel});
  }
  if (RunStep == 0) {
    MainPage = kPageMenu;
    RunStep = 1;
  }
  if (KeyBusyTime >= 0) pp::CountDown(KeyBusyTime, pp::DeltaTime());
  if (MainPage == kPageHelp && KeyBusyTime <= 0 && pp::E().input().pointerDown) {
    MainPage = kPageMenu;
    KeyBusyTime = kHelpCloseBusy;
  }
}

pp::Rect MenuScript::HelpRect() const {
  // A zero width would be a divisor below.
  if (myGUI_Dialog_Help == nullptr || myGUI_Dialog_Help->width <= 0) return {};
  const float sw = static_cast<float>(pp::ScreenWidth());
  const float sh = static_cast<float>(pp::ScreenHeight());
  const float w = 0.9f * sw;
  // Keeps the picture's aspect ratio at 90 % of the screen width.
  const float h = static_cast<float>(myGUI_Dialog_Help->height) /
                  (static_cast<float>(myGUI_Dialog_Help->width) / w);
  // A picture of 800 by 1200 on a screen of 1000 by 2000 gets w = 900 and h = 1350, placed at x =
  // 50 and y = 325.
  return pp::Rect{0.5f * sw - 0.5f * w, 0.5f * sh - 0.5f * h, w, h};
}

// The picture is drawn as a button whose result is dropped, because closing belongs to Update.
void MenuScript::OnGUI() {
  // The back key leaves from any page, storing nothing.
  if (pp::E().input().backKeyDown) {
    pp::E().Quit();
    return;
  }
  // Without a picture there is nothing to draw; a tap still closes the page.
  if (MainPage == kPageHelp && myGUI_Dialog_Help != nullptr && myGUI_Dialog_Help->width > 0)
    pp::E().gui().Button(HelpRect(), "", &gs_Dialog_Help);
}
