// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Set-up, the frame step with its step machine, the dialogs of the endings and the
// buttons that leave the scene.
#include <charconv>

#include "platform/countdown.hpp"
#include "platform/engine.hpp"
#include "platform/number_text.hpp"
#include "play/play_script.hpp"
#include "play/scene_access.hpp"
#include "state/prefs_keys.hpp"
#include "state/run_events.hpp"
#include "state/run_names.hpp"
#include "state/sound_codes.hpp"
#include "state/tile_sets.hpp"

namespace {

using M = MenuScriptState;
using S = StartScriptState;
using play::Lookup;
using play::SetActive;
using play::SetText;

// While a dialog covers the stage its hint, reshuffle and pause buttons are drawn
// dimmed; they take no press then (their handlers refuse it anyway).
void DimStageButtons(std::initializer_list<pp::ObjectRef> buttons) {
  for (const pp::ObjectRef& ref : buttons)
    if (pp::GameObject* obj = ref.Get())
      if (auto* button = obj->GetComponent<pp::UiButton>()) {
        button->interactable = false;
        obj->MarkChanged();
      }
}

}  // namespace

// ---- pure rules -----------------------------------------------------------------------

float StageTimeAllowance(int level, int step) {
  static constexpr float kEasy[5] = {180, 180, 170, 170, 160};
  static constexpr float kMediumHard[5] = {360, 350, 340, 330, 320};
  const int column = (step >= 0 && step <= 3) ? step : 4;
  return level == difficulty::kEasy ? kEasy[column] : kMediumHard[column];
}

Allowance NewRunAllowance(int level) {
  switch (level) {
    case difficulty::kEasy:
      return {3, 3};
    case difficulty::kMedium:
      return {3, 2};
    default:
      return {1, 1};
  }
}

Allowance NextStageAllowance(int level, Allowance left) {
  switch (level) {
    case difficulty::kEasy:
      return {3, 3};
    case difficulty::kMedium:
      return {3, 2};
    default:
      return left;  // a hard run carries what is left
  }
}

std::string LevelName(int level, int step) { return run_names::Stage(level, step); }

std::string FormatNumber(float value) { return pp::ShortestText(value); }
std::string FormatNumber(double value) { return pp::ShortestText(value); }

// ---- set-up ---------------------------------------------------------------------------

void PlayScript::Start() {
  pp::E().SetMultiTouch(false);
  CubeManager = Lookup(messages::kScripts);

  const float w = static_cast<float>(pp::ScreenWidth());
  const float h = static_cast<float>(pp::ScreenHeight());
  DevScale = w / 720.0f;
  RateWH = w / h;
  CreateLabelStyles();

  // The banner is removed while a stage is played.
  S::BannerViewCloseFlag = true;

  if (RateWH < 0.51f) {
    if (pp::GameObject* cam = Lookup(play::kMainCamera).Get())
      if (auto* camera = cam->GetComponent<pp::Camera>()) {
        camera->fieldOfView = 54;
        cam->MarkChanged();
      }
  }

  InitMenuDialog();
  InitFinalDialog();
  InitMidlDialog();
  InitGameOverDialog();

  pp::Log(std::string("DirectNextPlay.............. ") + (DirectNextPlay ? "True" : "False"));

  auto copyRun = [this] {
    SelLevel0 = M::SelLevel;
    SelStep = M::SelStep;
    SelNewStep = M::SelNewStep;
    SelStyle = M::SelStyle;
  };
  auto startNewRun = [&] {
    SeledBonusValue = -1;
    copyRun();
    const Allowance a = NewRunAllowance(M::SelLevel);
    M::HintCount = a.hints;
    M::ReshuffleCount = a.reshuffles;
    M::SelStep = 0;
    M::CurrentScore = 0;
    M::CurrentTotalScore = 0;
    M::CurrentRunTime = 0;
  };

  if (DirectNextPlay) {
    copyRun();
    const Allowance a = NextStageAllowance(M::SelLevel, {M::HintCount, M::ReshuffleCount});
    M::HintCount = a.hints;
    M::ReshuffleCount = a.reshuffles;
  } else if (M::SelContinueFlag && StoredRunIsRestorable()) {
    SeledBonusValue = -1;
    ReadProcress();
    copyRun();
    if (SelNewStep == 0) {
      // A layout the game never writes could never be cleared. Its tiles were
      // not cleared either, so it is the same stage that is dealt afresh, with
      // the stored total, hints and reshuffles.
      if (const std::string fault = StoredBoardFault(); !fault.empty()) {
        pp::LogError("ReadProcress: " + fault + "; stage " + std::to_string(SelStep) +
                     " is dealt afresh");
        SelNewStep = M::SelNewStep = 1;
      }
    }
    if (SelNewStep == 0 && !run_stage::IsLast(SelStep) && StoredBoardIsEmpty()) {
      // Nothing was left to clear (an older game stored a board this way): the
      // run goes on as from a won stage, with the next stage dealt afresh.
      pp::LogError("ReadProcress: the stored board of stage " + std::to_string(SelStep) +
                   " holds no tile; the next stage is dealt");
      SelNewStep = M::SelNewStep = 1;
      SelStep = M::SelStep = SelStep + 1;
    }
    if (SelNewStep == 1) {
      M::CurrentScore = 0;
      M::CurrentRunTime = 0;
    }
    // Otherwise the time used so far in this process carries on: it is not stored.
  } else {
    if (M::SelContinueFlag) {
      // The stored run cannot be restored: this becomes a new run from its first stage.
      M::SelContinueFlag = false;
      M::SelStep = 0;
    }
    startNewRun();
  }
  ReadRecord(SelLevel0);

  MaxDefTime = StageTimeAllowance(SelLevel0, SelStep);
  pp::Log("MaxDefTime " + FormatNumber(MaxDefTime));

  DirectNextPlay = false;
  SetReshuffleValue();
  SetHintValue();
  SelLevelName = LevelName(SelLevel0, SelStep);
  if (tile_sets::RowOfNumber(SelStyle).stageBackground) ChangeBakcground();

  PauseFlag = false;
  SetStartPauseButton();

  GameOverType = play::ending::kNone;
  KeyBusyTime = 3.0f;
  FinalFlag = final_flag::kRunning;
  ReadyRunFlag = false;
  RunStep = play::kDeal;
}

bool PlayScript::StoredBoardIsEmpty() {
  for (const auto& column : MakeCubeState::childCubeObjType)
    for (int kind : column)
      if (kind != 0) return false;
  return true;
}

bool PlayScript::StoredRunIsRestorable() const {
  const int level = pp::E().prefs().GetInt(keys::RdLevel);
  if (difficulty::IsDifficulty(level)) return true;
  pp::LogError("ReadProcress: stored difficulty " + std::to_string(level) +
               " is not 0..2; starting a new run instead");
  return false;
}

void PlayScript::InitMenuDialog() {
  TextLevel = Lookup(play::kTextLevel);
  TextTiles = Lookup(play::kTextTiles);
  TextBest = Lookup(play::kTextBest);
  TextTime = Lookup(play::kTextTime);
  TextSeconds = Lookup(play::kTextSeconds);
  ProgressObject = Lookup(play::kBar);
  PbHome = Lookup(play::kPbHome);
  PbHint = Lookup(play::kPbHint);
  PbReshuffle = Lookup(play::kPbReshuffle);
  PbPause = Lookup(play::kPbPause);
  SetActive(PbPause, false);
  PbStart = Lookup(play::kPbStart);
  SetActive(PbStart, false);
  ImageCowHurry = Lookup(play::kCowHurry);
  if (ImageCowHurry) CowOrgPas = ImageCowHurry->position();
  SetActive(ImageCowHurry, false);
  ImageCowStart = Lookup(play::kCowStart);
  SetActive(ImageCowStart, false);
  ImageCowPause = Lookup(play::kCowPause);
  SetActive(ImageCowPause, false);
  if (pp::GameObject* des = Lookup(play::kClockDes).Get()) CowDestPos = des->position();
  TextHint = Lookup(play::kTextHint);
  SetText(TextHint, "");
  TextReshuffle = Lookup(play::kTextReshuffle);
  SetText(TextReshuffle, "");
  SetStartPauseButton();
}

void PlayScript::InitFinalDialog() {
  FinalGroup = Lookup(play::kFinalPass);
  SetActive(FinalGroup, false);
}

void PlayScript::InitMidlDialog() {
  MidGroup = Lookup(play::kMidPass);
  SetActive(MidGroup, false);
  MidGroupPbNext = Lookup(play::kMidPassPbNext);
}

void PlayScript::InitGameOverDialog() {
  GameOverGroup = Lookup(play::kGameOver);
  SetActive(GameOverGroup, false);
}

void PlayScript::ChangeBakcground() {
  if (pp::GameObject* back = Lookup(play::kBackground).Get())
    if (auto* sprite = back->GetComponent<pp::SpriteRenderer>()) {
      sprite->sprite =
          pp::E().resources().LoadSprite(tile_sets::RowOfNumber(SelStyle).stageBackground);
      back->MarkChanged();
    }
  SetActive(Lookup(play::kWindmill), false);
  SetActive(Lookup(play::kWindmillFan), false);
}

void PlayScript::SetStartPauseButton() {
  SetActive(PbStart, PauseFlag);
  SetActive(PbPause, !PauseFlag);
}

// ---- frame step -------------------------------------------------------------------------

void PlayScript::Update() {
  // Losing the window pauses the stage when the pause button would be taken.
  if (pp::E().input().focusLost) OnPause();

  const float dt = pp::DeltaTime();
  UpdateProgressValue(M::CurrentRunTime, dt);

  if (GameOverType == play::ending::kNone && StartRunFlag) {
    if (FinalFlag == final_flag::kBoardCleared) {
      GameOverType = play::ending::kStageWon;
      RunStep = play::kStageWon;
      return;
    }
    if (FinalFlag == final_flag::kTimeUp) {
      GameOverType = play::ending::kTimeUp;
      RunStep = play::kTimeUp;
      return;
    }
    if (!PauseFlag) M::CurrentRunTime += dt;
  }

  if (CheckRayTime >= 0) pp::CountDown(CheckRayTime, dt);
  if (KeyBusyTime >= 0) pp::CountDown(KeyBusyTime, dt);
  if (ReshuffleBusyTime >= 0) pp::CountDown(ReshuffleBusyTime, dt);
  if (StepCount >= 0) pp::CountDown(StepCount, dt);

  RunStepMachine();
}

// One case per step code: what it waits for, its action, then its countdown and next code.
void PlayScript::RunStepMachine() {
  using namespace play;
  const bool waiting = StepCount > 0;
  auto next = [this](float count, int code) {
    StepCount = count;
    RunStep = code;
  };
  const std::string none;

  switch (RunStep) {
    case kDeal:  // waits for nothing
      pp::SendMessage(CubeManager,
                      M::SelContinueFlag ? messages::kStartContinue : messages::kStart1, none);
      stageDealt_ = true;
      M::SelContinueFlag = false;
      GameOverType = ending::kNone;
      SelNewStep = 0;
      next(4.5f, kDealWait);
      break;
    case kDealWait:  // the board's first tile face up, or at most 4.5 s
      if (!ReadyRunFlag && waiting) return;
      if (SeledBonusValue >= 0) CreateExtraObjs(SeledBonusValue);
      next(0.5f, kClockStart);
      break;
    case kClockStart:
      if (waiting) return;
      pp::Log("Start");
      GameOverType = ending::kNone;
      StartRunFlag = true;
      ProgressCleanFlag = 1;
      AddExtraProc(SeledBonusValue);
      SeledBonusValue = -1;
      next(-1.0f, kPlaying);
      break;
    case kPlaying:
      break;

    case kStageWon:  // waits for nothing
      S::InterstitialReloadFlag = true;
      S::BannerViewReloadFlag = true;
      SelNewStep = 1;
      if (run_stage::IsLast(SelStep)) {
        ProgressCleanFlag = 2;
        WriteCleanProgress(0);
      }
      pp::Log("10000 " + std::to_string(SelStep));
      RunEvents::Tell({RunEvent::Kind::kStageWon, SelLevel0, 0, M::CurrentRunTime});
      // The won dialog opens a second from now with a burst of sparkles: its
      // pictures are painted meanwhile, not beside the burst's first frames.
      if (const pp::GameObject* dialog = MidGroup.Get(); dialog && !run_stage::IsLast(SelStep))
        pp::E().PaintObjectAhead(*dialog);
      next(0.5f, kHideMarker);
      break;
    case kHideMarker:
      if (waiting) return;
      SetActive(ImageCowHurry, false);
      SetActive(ImageCowStart, false);
      SetActive(ImageCowPause, false);
      GameOverType = ending::kMarkerHidden;
      next(0.5f, run_stage::IsLast(SelStep) ? kLastWon : kOpenMidDialog);
      break;

    case kOpenMidDialog:
      if (waiting) return;
      PlayAudioIndex = sound_codes::kStageWon;
      SetActive(MidGroup, true);
      SetActive(MidGroupPbNext, false);
      DimStageButtons({PbHint, PbReshuffle, PbPause, PbStart});
      CreateExpFinal();
      next(0.5f, kDealBonus);
      break;
    case kDealBonus:
      if (waiting) return;
      SeledBonusFlag = false;
      SeledBonusValue = -1;
      pp::SendMessage(CubeManager, messages::kBonusStart1, none);
      next(0.4f, kBonusFlyIn);
      break;
    case kBonusFlyIn:
      if (waiting) return;
      next(0.2f, kOpenChoice);
      break;
    case kOpenChoice:
      if (waiting) return;
      GameOverType = ending::kCardsOpen;
      DestroyExpFinal();
      next(6.0f, kAwaitChoice);
      break;
    case kAwaitChoice:  // a card chosen, or at most 6 s
      if (!SeledBonusFlag && waiting) return;
      next(SeledBonusFlag ? 1.0f : 0.3f, kPrizeSound);
      break;
    case kPrizeSound:
      if (waiting) return;
      if (SeledBonusFlag) PlayAudioIndex = sound_codes::kPrize;
      next(1.3f, kShowNext);
      break;
    case kShowNext:
      if (waiting) return;
      SetActive(MidGroupPbNext, true);
      next(3.0f, kHideCards);
      break;
    case kHideCards:
      if (waiting) return;
      pp::SendMessage(CubeManager, messages::kHideBonusCard, none);
      SetActive(Lookup(kMidPassPrompt), false);  // the cards' prompt goes with them
      GameOverType = ending::kCardsOpen;
      next(1.5f, kMidBubbles);
      break;
    case kMidBubbles:
      if (waiting) return;
      GameOverType = ending::kDialogShown;
      CreateExpFinalBubble();
      next(0.5f, kMidDialogDone);
      break;
    case kMidDialogDone:
      break;

    case kLastWon:
      if (waiting) return;
      next(0.1f, kStartConversion);
      break;
    case kStartConversion:
      if (waiting) return;
      ExtraTimerCount = 0;
      CreateExpFinalBubble();
      next(0.1f, kConvertTime);
      break;
    case kConvertTime:
      if (waiting) return;
      if (ConvertTimeChunk())
        next(0.1f, kConvertTime);
      else
        next(0.5f, kWriteRunRecord);
      break;
    case kWriteRunRecord:
      if (waiting) return;
      ShowResults(FinalGroup, RecordWonRun());
      SetActive(FinalGroup, true);
      CreateExpFinal();
      DimStageButtons({PbHint, PbReshuffle, PbPause, PbStart});
      next(0.5f, kRunWonSound);
      break;
    case kRunWonSound:
      if (waiting) return;
      PlayAudioIndex = sound_codes::kStageWon;
      GameOverType = ending::kDialogShown;
      next(0.5f, kRunWonDone);
      break;
    case kRunWonDone:
      break;

    case kTimeUp:  // waits for nothing
      ProgressCleanFlag = 2;
      S::InterstitialReloadFlag = true;
      S::BannerViewReloadFlag = true;
      WriteCleanProgress(0);
      RunEvents::Tell({RunEvent::Kind::kRunLost, SelLevel0});
      SetActive(ImageCowHurry, false);
      SetActive(ImageCowStart, false);
      SetActive(ImageCowPause, false);
      next(1.5f, kOpenGameOver);
      break;
    case kOpenGameOver:
      if (waiting) return;
      PlayAudioIndex = sound_codes::kGameOver;
      ShowResults(GameOverGroup, false);  // only a won run counts as a best
      SetActive(GameOverGroup, true);
      DimStageButtons({PbHint, PbReshuffle, PbPause, PbStart});
      RunStep = kGameOverDone;  // the countdown is left as it is
      break;
    case kGameOverDone:
      break;

    default:  // codes outside the table do nothing
      break;
  }
}

// ---- buttons that leave the scene ---------------------------------------------------------

void PlayScript::OnButtonHome() {
  if (RunWonUnrecorded()) FinishWonRun();
  if (ProgressCleanFlag == 2) {
    pp::Log("OnButtonHome 2");
    SelStep = 0;
    M::SelStep = 0;
    M::CurrentScore = 0;
    M::CurrentTotalScore = 0;
    M::CurrentRunTime = 0;
  } else if (!stageDealt_) {
    // Nothing of this stage exists yet (the frames before step 1000): storing
    // now would store an empty board, or skip the stage a continued run was
    // stored for. What is stored stays as it was.
    pp::Log("OnButtonHome 1");
    pp::Log("OnButtonHome: the stage is not dealt yet; the stored run is kept");
  } else {
    pp::Log("OnButtonHome 1");
    // The board is cleared but the step machine has not counted the stage as
    // won yet (the frame or two before step 10000): store it as won, as Home
    // from the stage-won dialog would, not as an empty board that can never
    // be cleared.
    if (FinalFlag == final_flag::kBoardCleared && SelNewStep == 0) SelNewStep = 1;
    WriteProgress(0);
  }
  pp::Log("GUI Run to Again");
  pp::TheWorld().LoadScene(scene_names::kMenu);
}

bool PlayScript::RunWonUnrecorded() const {
  return run_stage::IsLast(SelStep) && FinalFlag == final_flag::kBoardCleared && stageDealt_ &&
         !runRecorded_;
}

void PlayScript::FinishWonRun() {
  while (ConvertTimeChunk()) {
  }
  ProgressCleanFlag = 2;
  WriteCleanProgress(0);
  RecordWonRun();
}

bool PlayScript::RecordWonRun() {
  if (runRecorded_) return false;
  runRecorded_ = true;
  RunEvents::Tell({RunEvent::Kind::kRunWon, SelLevel0, M::CurrentTotalScore});
  return WriteRecord(SelLevel0, true);
}

void PlayScript::OnButtonAgain() {
  SelStep = 0;
  M::SelStep = 0;
  M::CurrentScore = 0;
  M::CurrentTotalScore = 0;
  M::CurrentRunTime = 0;
  pp::Log("GUI Run to Again");
  RunEvents::Tell({RunEvent::Kind::kRunStarted, SelLevel0});
  S::InterstitialShowFlag = true;
  pp::TheWorld().LoadScene(scene_names::kMainGame);
}

void PlayScript::OnButtonNext() {
  SelStep = SelStep + 1;
  M::SelStep = SelStep;
  pp::Log("OnButtonNext " + std::to_string(SelStep));
  DirectNextPlay = true;
  M::CurrentRunTime = 0;
  pp::Log("GUI Run to Next");
  S::InterstitialShowFlag = true;
  pp::TheWorld().LoadScene(scene_names::kMainGame);
}
