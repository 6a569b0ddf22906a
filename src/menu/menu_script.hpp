// The main menu: tile set, then difficulty, starts a new run; Continue resumes
// the stored one; a help picture; the sound switch; the title by language.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/behaviour.hpp"
#include "platform/gui.hpp"
#include "platform/resources.hpp"
#include "state/shared_state.hpp"

class MenuScript : public pp::Behaviour, public MenuScriptState {
 public:
  // Values of MainPage.
  static constexpr int kPageMenu = 0;
  static constexpr int kPageHelp = 4;

  // Scene paths of the titles and buttons.
  static constexpr const char* kTitleEn = "MenuGroup/Canvas/Title_en";
  static constexpr const char* kTitleZh = "MenuGroup/Canvas/Title_zh";
  static constexpr const char* kPbPlayMahjong = "MenuGroup/Canvas/PbPlayMahjong";
  static constexpr const char* kPbPlayAnimal = "MenuGroup/Canvas/PbPlayAnimal";
  static constexpr const char* kPbPlaySummer = "MenuGroup/Canvas/PbPlaySummer";
  static constexpr const char* kPbHelp = "MenuGroup/Canvas/PbHelp";
  static constexpr const char* kPbContinue = "MenuGroup/Canvas/PbContinue";
  static constexpr const char* kPbEasy = "MenuGroup/Canvas/PbEasy";
  static constexpr const char* kPbMedium = "MenuGroup/Canvas/PbMedium";
  static constexpr const char* kPbHard = "MenuGroup/Canvas/PbHard";
  static constexpr const char* kPbHome = "MenuGroup/Canvas/PbHome";
  static constexpr const char* kPbSoundOn = "MenuGroup/Canvas/PbSoundOn";
  static constexpr const char* kPbSoundOff = "MenuGroup/Canvas/PbSoundOff";
  // Under each difficulty button: that difficulty's best run score and won runs.
  static constexpr const char* kRecordText = "Record";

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

  // Button handlers (bound in the scene).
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
  pp::ObjectRef PbPlayMahjong, PbPlayAnimal, PbPlaySummer, PbHelp, PbContinue;
  pp::ObjectRef PbEasy, PbMedium, PbHard, PbHome, PbSoundOn, PbSoundOff;
  int MenuPageIdx = 0;

 private:
  bool HelpOpen() const { return MainPage != kPageMenu; }
  bool Busy() const { return KeyBusyTime > 0; }
  void ChooseStyle(int style);
  void ChooseLevel(int level);
};
