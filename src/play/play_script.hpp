// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The play controller of "MainGame": set-up, the step machine that runs a stage from the
// deal to one of its three endings, the countdown bar and marker, the HUD texts and
// floating labels, touches and the in-play buttons, and the saved progress and records.
//
// It is split by concern over four files:
//   setup_and_steps.cpp   set-up, frame step and step machine, dialogs, leaving buttons
//   timer_and_score.cpp   bar, marker, HUD texts, prize and "+" labels, time conversion
//   touch_and_buttons.cpp touch ray, the four in-play buttons, GUI pass, quit, effects
//   progress_store.cpp    the progress and record keys of the prefs store
//
// The board ("Scripts") and the bonus cards are reached only through named messages and
// the class-level fields of state/shared_state.hpp.
//
// Names that read oddly (ReadProcress, ChangeBakcground, InitMidlDialog, CowOrgPas)
// and the codes of GameOverType and RunStep are explained in docs/glossary.md.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "play/play_names.hpp"
#include "state/phases.hpp"
#include "state/shared_names.hpp"
#include "state/shared_state.hpp"

// Step codes and the names of the play scene.
namespace play {
// Step codes of the step machine, in the order a stage runs through them.
enum Step : int {
  kDeal = 1000,            // ask the board for a deal
  kDealWait = 1006,        // until the first tile is face up (at most 4.5 s)
  kClockStart = 1007,      // start the clock, grant the prize
  kPlaying = 1008,         // the stage runs
  kStageWon = 10000,       // board cleared
  kHideMarker = 10001,     // marker hidden
  kOpenMidDialog = 11000,  // stage-won dialog
  kDealBonus = 11001,      // bonus cards dealt
  kBonusFlyIn = 11002,
  kOpenChoice = 11003,   // touches now go to the cards
  kAwaitChoice = 11004,  // until a card is chosen (at most 6 s)
  kPrizeSound = 11005,
  kShowNext = 11006,
  kHideCards = 11007,
  kMidBubbles = 11008,
  kMidDialogDone = 11009,  // waits for a button
  kLastWon = 12000,        // last stage won
  kStartConversion = 12001,
  kConvertTime = 12002,  // one 5 s chunk per visit
  kWriteRunRecord = 12003,
  kRunWonSound = 12004,
  kRunWonDone = 12005,  // waits for a button
  kTimeUp = 20000,
  kOpenGameOver = 20001,
  kGameOverDone = 20002,  // waits for a button
};
// A stage's ending runs: from the won board or the time up to the dialog's buttons.
constexpr bool IsEnding(int step) { return step >= kStageWon; }
// The ending of a lost stage.
constexpr bool IsTimeUpEnding(int step) { return step >= kTimeUp; }
// The stage-won dialog with its bonus cards (a stage before the last).
constexpr bool IsBonusRound(int step) { return step >= kOpenMidDialog && step < kLastWon; }

// The ending codes of GameOverType, as stored in the dumps. The order matters:
// the two tests below compare against it.
namespace ending {
enum Code : int {
  kNone = 0,            // the stage is being dealt or played
  kTimeUp = 100,        // lost: the time is up
  kStageWon = 200,      // won: the ending has begun
  kMarkerHidden = 201,  // won: the countdown marker is hidden
  kCardsOpen = 210,     // the bonus round is open
  kDialogShown = 290,   // the ending is complete, its dialog shown
};
// Any ending freezes the countdown marker where it stands.
constexpr bool FreezesMarker(int code) { return code >= kTimeUp; }
// From the bonus round on, touches go to the bonus cards, not to the board.
constexpr bool TouchesGoToCards(int code) { return code >= kCardsOpen; }
constexpr bool IsCode(int code) {
  return code == kNone || code == kTimeUp || code == kStageWon || code == kMarkerHidden ||
         code == kCardsOpen || code == kDialogShown;
}
}  // namespace ending
}  // namespace play

class PlayScript : public pp::Behaviour, public PlayScriptState {
 public:
  static constexpr int kExtraObjsSlots = 8;
  static constexpr int kExtraTimerSlots = 128;
  // The bar is drawn full at this horizontal scale.
  static constexpr float kBarFullScale = 813.0f;

  // ---- fields, in the order the rest of the game knows them ----------------
  pp::GuiSkin skin;  // applied in every GUI pass (set in the scene)
  // The colours and font sizes (at a 720 px wide screen) of what the
  // controller draws and colours itself: the look's, set in the scene.
  struct LabelLook {
    pp::Color prize;
    int prizeSize = 0;
    pp::Color time;
    int timeSize = 0;
    pp::Color seconds, secondsHurry;
  };
  LabelLook labelLook;
  pp::ObjectRef CubeManager;  // "Scripts", receiver of every named message
  float DevScale = 1.0f;      // screen width / 720
  float KeyBusyTime = 0.5f;   // guard of the in-play buttons
  int GameOverType = 0;       // ending code (play::ending)
  bool StartRunFlag = false;  // the stage clock runs
  pp::Quat quatAng{1, 0, 0, 0};
  int SelLevel0 = 0;
  int SelStep = 0;
  int SelNewStep = 0;
  int SelStyle = 0;
  std::string SelLevelName;
  float StepCount = 0.0f;
  int RunStep = 0;
  pp::ObjectRef _camPlayer;  // camera object the touches are cast through (set in the scene)
  pp::Ray _ray;
  std::optional<pp::RaycastHit> _rayhit;
  float _fDistance = 50.0f;
  float CheckRayTime = 0.0f;
  float ReshuffleBusyTime = 0.0f;
  float RateWH = 0.0f;
  int RecordCount = 0;
  int RecordScore = 0;
  // Text fields are the objects carrying a pp::UiText.
  pp::ObjectRef TextLevel, TextTiles, TextBest, TextTime;
  pp::ObjectRef TextSeconds;  // not in the stage's own fields: the seconds left as a number
  pp::ObjectRef PbHome, PbHint, PbReshuffle, PbPause, PbStart;
  pp::ObjectRef TextHint, TextReshuffle;
  pp::ObjectRef ImageCowHurry, ImageCowStart, ImageCowPause;
  pp::Vec3 CowDestPos{0, 0, 0};
  pp::Vec3 CowOrgPas{0, 0, 0};
  float CowFlashTime = 0.0f;
  int CowFlashCount = 0;
  pp::ObjectRef ProgressObject;
  float MaxDefTime = 180.0f;
  pp::ObjectRef FinalGroup, MidGroup, MidGroupPbNext, GameOverGroup;
  pp::ObjectRef SeledExpFinal1, SeledExpFinal2;

  // Prize labels.
  float ExtraObjsOrgPosX = 0, ExtraObjsOrgPosY = 0;
  std::array<bool, kExtraObjsSlots> ExtraObjsExist{};
  std::array<float, kExtraObjsSlots> ExtraObjsTime{};
  std::array<float, kExtraObjsSlots> ExtraObjsPosX{};
  std::array<float, kExtraObjsSlots> ExtraObjsPosY{};
  std::array<std::string, kExtraObjsSlots> ExtraObjsString{};
  pp::GuiStyle ExtraObjsFont;

  // "+" labels of the end-of-run time conversion.
  float ExtraTimerOrgPosX = 0, ExtraTimerOrgPosY = 0;
  std::array<bool, kExtraTimerSlots> ExtraTimerExist{};
  std::array<float, kExtraTimerSlots> ExtraTimerTime{};
  std::array<float, kExtraTimerSlots> ExtraTimerPosX{};
  std::array<float, kExtraTimerSlots> ExtraTimerPosY{};
  std::array<std::string, kExtraTimerSlots> ExtraTimerString{};
  pp::GuiStyle ExtraTimerFont;
  int ExtraTimerCount = 0;

  // ---- engine hooks ---------------------------------------------------------
  // Before the first frame; runs after the board's own set-up in the same scene.
  void Start() override;
  // Once per frame: bar and marker, endings, countdowns, the step machine.
  void Update() override;
  // Once per GUI pass: labels, touches, HUD texts.
  void OnGUI() override;
  // When the application quits while the play scene is loaded.
  void OnApplicationQuit() override;

  // ---- set-up and step machine (setup_and_steps.cpp) ------------------------
  void InitMenuDialog();
  void InitFinalDialog();
  void InitMidlDialog();
  void InitGameOverDialog();
  void ChangeBakcground();
  void SetStartPauseButton();
  void OnButtonHome();
  void OnButtonAgain();
  void OnButtonNext();

  // ---- timer and score (timer_and_score.cpp) --------------------------------
  void UpdateProgressValue(float val, float dtime);
  void UpdateValue();
  void AddExtraProc(int rei);
  void CreateExtraObjs(int rei);
  void UpdateExtraObjs(float dtime);
  void CreateExtraTimer(int rev);
  void UpdateExtraTimer(float dtime);
  // One visit of the end-of-run conversion; true while time is still being converted.
  bool ConvertTimeChunk();
  // The seconds left beside the bar, red while the marker hurries.
  void UpdateSecondsLeft(float secondsLeft, bool hurry);
  // Fills the score, the best and the new-best mark of an end dialog.
  void ShowResults(const pp::ObjectRef& dialog, bool newBest);

  // ---- touch and buttons (touch_and_buttons.cpp) ----------------------------
  void Checkray();
  void OnHint();
  void OnReshuffle();
  void OnPause();
  void OnStart();
  void SetHintValue();
  void SetReshuffleValue();
  void CreateExpFinal();
  void DestroyExpFinal();
  void CreateExpFinalBubble();

  // ---- saved progress and records (progress_store.cpp) ----------------------
  void WriteProgress(int rei);
  void WriteCleanProgress(int rei);
  void ReadProcress();
  void ReadRecord(int rei);
  bool WriteRecord(int rei, bool flag);

 private:
  void CreateLabelStyles();
  void RunStepMachine();
  // Whether the stored run can be restored; logs why not.
  bool StoredRunIsRestorable() const;
  // No tile in the layout ReadProcress loaded.
  static bool StoredBoardIsEmpty();
  // Why the stored layout is none the game writes (a kind outside the tile
  // set, a kind left an odd number of times), naming its row; empty if it may be.
  static std::string StoredBoardFault();
  // The last stage is cleared but its record is not written yet: the frame the
  // board empties, or steps 10000 to 12003 with the time conversion.
  bool RunWonUnrecorded() const;
  // What those steps still had to do, at once: the whole time converted, the
  // stored run ended, the record written.
  void FinishWonRun();
  // Writes the won run's record once per play scene, whichever comes first:
  // the step machine or a Home/quit that finishes the run early. Home is
  // handled before the frame's step, so both can fall in one frame. True when
  // the score is a new best.
  bool RecordWonRun();

  bool stageDealt_ = false;   // step 1000 has asked the board for this stage
  bool runRecorded_ = false;  // the won run's record is written
};

// ---- pure rules, shared with the tests -------------------------------------------

// Time allowance in seconds of a stage: easy, or medium and hard, by stage; any stage
// outside 0..3 takes the last column.
float StageTimeAllowance(int level, int step);

struct Allowance {
  int hints = 0, reshuffles = 0;
};
// Hints and reshuffles at the start of a new run.
Allowance NewRunAllowance(int level);
// Hints and reshuffles at the start of a next stage; hard keeps what is left.
Allowance NextStageAllowance(int level, Allowance left);

// "E-", "M-" or "H-" followed by the stage shown from 1.
std::string LevelName(int level, int step);

// One stored board row: character x has the code 48 + kind[x] (UTF-8 for codes beyond ASCII).
std::string EncodeRow(const std::array<int, 16>& kinds);
// The reverse; missing characters give empty cells.
std::array<int, 16> DecodeRow(std::string_view row);

// Shortest decimal form of a number, as the log lines print them ("180", "47.5").
std::string FormatNumber(float value);
std::string FormatNumber(double value);
