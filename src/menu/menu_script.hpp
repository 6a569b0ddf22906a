// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The main menu: tile set, then difficulty, starts a new run; Continue resumes
// the stored one; a help picture; the sound switch; the title by language.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/behaviour.hpp"
#include "platform/gui.hpp"
#include "platform/resources.hpp"
#include "platform/scene_path.hpp"
#include "state/shared_state.hpp"
#include "state/tile_sets.hpp"

class MenuScript : public pp::Behaviour, public MenuScriptState {
 public:
  // Values of MainPage.
  static constexpr int kPageMenu = 0;
  static constexpr int kPageHelp = 4;
  // "SelSoundFlag" as stored: sound off, sound on.
  static constexpr int kSoundOffStored = 1;
  static constexpr int kSoundOnStored = 2;

  // Scene paths of the menu's objects, from their parts: the builder names each
  // object after its path's last part, the controller and the keyboard look
  // up the whole path.
  static constexpr pp::ScenePath kGroup{"MenuGroup"};
  static constexpr pp::ScenePath kController = kGroup / "MenuScript";
  static constexpr pp::ScenePath kCanvas = kGroup / "Canvas";
  static constexpr pp::ScenePath kTitleEn = kCanvas / "Title_en";
  static constexpr pp::ScenePath kTitleZh = kCanvas / "Title_zh";
  // The tile sets' buttons are named in their rows of state/tile_sets.hpp.
  static constexpr pp::ScenePath kPbPlayMahjong =
      kCanvas / tile_sets::RowOf(tile_sets::TileSet::Mahjong).button;
  static constexpr pp::ScenePath kPbPlayAnimal =
      kCanvas / tile_sets::RowOf(tile_sets::TileSet::Animal).button;
  static constexpr pp::ScenePath kPbPlaySummer =
      kCanvas / tile_sets::RowOf(tile_sets::TileSet::Summer).button;
  static constexpr pp::ScenePath kPbHelp = kCanvas / "PbHelp";
  static constexpr pp::ScenePath kPbContinue = kCanvas / "PbContinue";
  static constexpr pp::ScenePath kPbEasy = kCanvas / "PbEasy";
  static constexpr pp::ScenePath kPbMedium = kCanvas / "PbMedium";
  static constexpr pp::ScenePath kPbHard = kCanvas / "PbHard";
  static constexpr pp::ScenePath kPbHome = kCanvas / "PbHome";
  static constexpr pp::ScenePath kPbSoundOn = kCanvas / "PbSoundOn";
  static constexpr pp::ScenePath kPbSoundOff = kCanvas / "PbSoundOff";
  // On the difficulty page, under its buttons: each difficulty's best run
  // score and won runs, one line each, easy to hard.
  static constexpr pp::ScenePath kRecords = kCanvas / "Records";
  static constexpr pp::ScenePath kRecordLines[3] = {kRecords / "Easy", kRecords / "Medium",
                                                    kRecords / "Hard"};
  // Under Continue: the stored run's difficulty, tile set and stage.
  static constexpr const char* kRunText = "Run";
  // On the difficulty page: the tile set chosen.
  static constexpr const char* kTextTileSet = "MenuGroup/Canvas/TextTileSet";

  // Before the first frame: title, buttons, advert requests, stored progress
  // and sound setting.
  void Start() override;
  // Once per frame: a pending new run, the input guard, closing the help.
  void Update() override;
  // Each GUI pass: the back key quits; the help picture is drawn while open.
  void OnGUI() override;

  void InitTitle();
  void InitMenuDialog();
  void ReadProgress();
  void SetMenuPage();
  void ReadSetting();
  void WriteSetting();
  void SetSoundStatus();
  // Writes each difficulty's stored best score and won runs under its button.
  void ShowRecords();
  // Writes the stored run under Continue ("Medium · Animal · M-3").
  void ShowStoredRun();

  // Button handlers (bound in the scene).
  // The button of tile set `set` (its number in tile_sets::kList); the three
  // below are it for each set.
  void OnButtonPlaySet(int set);
  void OnButtonPlayMahjong();
  void OnButtonPlayAnimal();
  void OnButtonPlaySummer();
  void OnButtonHome();
  void OnButtonSound(int val);
  void OnButtonHelp();
  void OnButtonContinue();
  void OnButtonEasy();
  void OnButtonMedium();
  void OnButtonHard();

  // The help picture's rectangle for the current screen (GUI pixels).
  pp::Rect HelpRect() const;

  std::shared_ptr<const pp::Texture> myGUI_Dialog_Help;  // set in the scene
  pp::GuiStyle gs_Dialog_Help;
  std::string Langauge;
  float KeyBusyTime = 0;
  int MainPage = 0;
  int SelFunction = 0;
  int RunStep = 0;
  bool ChangeSettingFlag = false;
  // The tile sets' buttons in the order of tile_sets::kList; each set's own
  // name stands for its row.
  std::array<pp::ObjectRef, tile_sets::kCount> PbPlaySets;
  pp::ObjectRef& PbPlayMahjong = PbPlaySets[0];
  pp::ObjectRef& PbPlayAnimal = PbPlaySets[1];
  pp::ObjectRef& PbPlaySummer = PbPlaySets[2];
  pp::ObjectRef PbHelp, PbContinue;
  pp::ObjectRef PbEasy, PbMedium, PbHard, PbHome, PbSoundOn, PbSoundOff;
  int MenuPageIdx = 0;

 private:
  bool HelpOpen() const { return MainPage != kPageMenu; }
  bool Busy() const { return KeyBusyTime > 0; }
  void ChooseStyle(int style);
  void ChooseLevel(int level);
};
