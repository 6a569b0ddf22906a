// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The self-playing player of autoplay.hpp. Each scene has its own look-and-
// act step; the guards it waits for are the game's own, read from the
// behaviours' fields, so that a press it gives is one the game takes.
#include "app/autoplay.hpp"

#include <algorithm>
#include <ostream>

#include "app/dumps.hpp"
#include "app/invariants.hpp"
#include "app/scene_lookup.hpp"
#include "board/make_cube.hpp"
#include "bonus/bonus_script.hpp"
#include "menu/menu_script.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "play/play_script.hpp"

namespace app {

namespace {

// The name of the tile in cell (x, y), empty when there is none.
std::string TileAt(int x, int y) {
  if (x < 0 || x >= 50 || y < 0 || y >= 50) return {};
  const int j = MakeCube::childCubeObjIdx[static_cast<size_t>(x)][static_cast<size_t>(y)];
  if (j <= 0 || j >= static_cast<int>(MakeCube::childCubeObj.size())) return {};
  const pp::GameObject* tile = MakeCube::childCubeObj[static_cast<size_t>(j)].Get();
  return tile ? tile->name() : std::string();
}

bool IsUsableButton(const pp::GameObject* obj) {
  if (obj == nullptr || !obj->activeInHierarchy()) return false;
  const auto* button = obj->GetComponent<pp::UiButton>();
  return button != nullptr && button->interactable && obj->GetComponent<pp::UiRect>() != nullptr;
}

// Not in the middle of a stage's ending.
bool AtRest(pp::Engine& engine) {
  if (engine.world().activeScene() != scene_names::kMainGame) return true;
  const PlayScript* pc = SceneController(engine.world());
  return pc == nullptr || !play::IsEnding(pc->RunStep) || pc->RunStep == play::kRunWonDone ||
         pc->RunStep == play::kGameOverDone || pc->RunStep == play::kMidDialogDone;
}

}  // namespace

std::string DescribeStats(const AutoplayStats& s) {
  return "runs " + std::to_string(s.runsFinished()) + " (won " + std::to_string(s.runsWon) +
         ", lost " + std::to_string(s.runsLost) + "); stages " + std::to_string(s.stagesPlayed) +
         " played (won " + std::to_string(s.stagesWon) + ", lost " + std::to_string(s.stagesLost) +
         "); pairs " + std::to_string(s.pairsMatched) + " matched, " +
         std::to_string(s.pairsRefused) + " refused; hints " + std::to_string(s.hints) +
         ", reshuffles " + std::to_string(s.reshuffles) + ", cards " +
         std::to_string(s.cardsTurned) + "; presses " + std::to_string(s.presses);
}

AutoPlayer::AutoPlayer(AutoplayConfig config)
    : config_(config),
      rng_(0x9E3779B97F4A7C15ull ^ config.seed),
      choice_(3 * static_cast<int>(config.seed % 3)) {}

// splitmix64: the same sequence for a seed everywhere.
std::uint32_t AutoPlayer::Next() {
  std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

bool AutoPlayer::Chance(float p) { return static_cast<float>(Next() % 1000000) < p * 1e6f; }

int AutoPlayer::Below(int n) {
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

void AutoPlayer::NoteOutsideInput() { pairTap_.reset(); }

void AutoPlayer::OnEngineRestart() {
  scene_ = Scene{};
  pairTap_.reset();
  holdFrames_ = 0;
  holdStage_ = false;
}

bool AutoPlayer::Press(pp::Engine& engine, pp::Vec2 screenPointYUp) {
  engine.InjectPress(screenPointYUp);
  ++stats_.presses;
  return true;
}

bool AutoPlayer::PressButton(pp::Engine& engine, const char* path) {
  const pp::GameObject* obj = engine.world().Find(path);
  if (!IsUsableButton(obj)) return false;
  const pp::Vec3 centre = obj->position();  // UI objects live in pixels, y upward
  return Press(engine, {centre.x, centre.y});
}

void AutoPlayer::NewStagePlan(int tiles) {
  const int pairs = tiles / 2;
  scene_.matchesBeforeHint = Chance(config_.hintChance) ? Below(pairs) : -1;
  scene_.matchesBeforeReshuffle = Chance(config_.reshuffleChance) ? Below(pairs) : -1;
}

bool AutoPlayer::BeforeFrame(pp::Engine& engine) {
  if (holdFrames_ > 0) {
    --holdFrames_;
    return false;
  }
  if (Finished()) return false;
  const std::string& scene = engine.world().activeScene();
  if (scene == scene_names::kMenu) return PlayMenu(engine);
  if (scene == scene_names::kMainGame) return PlayStage(engine);
  return false;  // the start-up scene moves on by itself
}

// The menu: Continue when asked for and offered, else the tile set and then
// the difficulty of the run in turn.
bool AutoPlayer::PlayMenu(pp::Engine& engine) {
  MenuScript* menu = FindBehaviour<MenuScript>(engine.world());
  if (menu == nullptr || menu->RunStep == 0) return false;  // not set up yet
  if (menu->MainPage != MenuScript::kPageMenu) {
    // The help picture: any press closes it once the guard has run out.
    if (menu->KeyBusyTime > 0) return false;
    return Press(engine, {0.5f * static_cast<float>(engine.screenWidth()),
                          0.5f * static_cast<float>(engine.screenHeight())});
  }
  // Run number c: the tile sets in turn, and the difficulties so that runs
  // 3n, 3n + 1 and 3n + 2 see all three of both, and nine runs every pair.
  const int style = choice_ % tile_sets::kCount;
  const int level = (choice_ / tile_sets::kCount + choice_) % difficulty::kCount;
  if (menu->MenuPageIdx == 0) {
    if (preferContinue_ && IsUsableButton(menu->PbContinue.Get())) {
      if (menu->KeyBusyTime > 0) return false;
      preferContinue_ = false;
      return PressButton(engine, MenuScript::kPbContinue);
    }
    preferContinue_ = false;
    const std::string button = std::string(MenuScript::kCanvas.path()) + "/" +
                               tile_sets::kList[static_cast<size_t>(style)].button;
    return PressButton(engine, button.c_str());
  }
  if (MenuScriptState::SelStyle != style) return PressButton(engine, MenuScript::kPbHome);
  if (menu->KeyBusyTime > 0 || menu->SelFunction != 0) return false;
  static constexpr const char* kLevels[] = {MenuScript::kPbEasy, MenuScript::kPbMedium,
                                            MenuScript::kPbHard};
  return PressButton(engine, kLevels[level]);
}

bool AutoPlayer::PlayStage(pp::Engine& engine) {
  pp::World& world = engine.world();
  PlayScript* pc = SceneController(world);
  MakeCube* board = SceneBoard(world);
  if (pc == nullptr || board == nullptr || pc->RunStep == 0) return false;
  if (play::IsEnding(pc->RunStep)) return PlayEnding(engine);
  // Paused by someone: go on as soon as the start button takes a press (the
  // clock stands still while paused, so even a player who gave up does).
  if (PlayScript::PauseFlag) {
    if (pc->KeyBusyTime > 0) return false;
    return PressButton(engine, play::kPbStart);
  }
  if (holdStage_) return false;
  if (pc->RunStep != play::kPlaying || pc->GameOverType != play::ending::kNone ||
      PlayScript::FinalFlag != final_flag::kRunning)
    return false;
  // The board's guards, a pending pair count or re-deal, a slide: wait.
  if (MakeCube::BusyTime > 0 || MakeCube::RepTime > 0 || board->StartCheckEnPairAmountTime > 0 ||
      board->MoveTime > 0 || pc->CheckRayTime >= 0)
    return false;

  // Now and then a hint or a reshuffle, while some are left.
  const bool buttonsFree = pc->KeyBusyTime <= 0 && PlayScript::enPairAmounmt > 0;
  if (buttonsFree && scene_.matchesBeforeHint >= 0 && scene_.matches >= scene_.matchesBeforeHint &&
      MenuScriptState::HintCount >= 1 && MakeCube::ShowHintTime <= 0) {
    scene_.matchesBeforeHint = -1;
    return PressButton(engine, play::kPbHint);
  }
  if (buttonsFree && scene_.matchesBeforeReshuffle >= 0 &&
      scene_.matches >= scene_.matchesBeforeReshuffle && MenuScriptState::ReshuffleCount >= 1 &&
      pc->ReshuffleBusyTime <= 0) {
    scene_.matchesBeforeReshuffle = -1;
    return PressButton(engine, play::kPbReshuffle);
  }

  // The pair the board's own count remembers; nothing to do without one.
  if (PlayScript::enPairAmounmt <= 0 || board->enPairHitX1 < 0) return false;
  const int x1 = board->enPairHitX1, y1 = board->enPairHitY1;
  const int x2 = board->enPairHitX2, y2 = board->enPairHitY2;
  const std::string first = TileAt(x1, y1), second = TileAt(x2, y2);
  if (first.empty() || second.empty()) return false;
  int x = x1, y = y1;
  pairTap_.reset();
  if (MakeCube::SeledCount == 1 && board->SeledName0 == first) {
    x = x2, y = y2;
    pairTap_ = PairTap{x1, y1, x2, y2, PlayScript::CardAmount};
  } else if (MakeCube::SeledCount == 1 && board->SeledName0 == second) {
    pairTap_ = PairTap{x2, y2, x1, y1, PlayScript::CardAmount};
  }
  pp::Vec2 point;
  if (!CellScreenPoint(x, y, point)) return false;
  return Press(engine, point);
}

// The endings: a bonus card, the Next button, and at the end of a run Again
// or Home.
bool AutoPlayer::PlayEnding(pp::Engine& engine) {
  pp::World& world = engine.world();
  PlayScript* pc = SceneController(world);
  if (pc == nullptr) return false;

  if (IsUsableButton(pc->MidGroupPbNext.Get())) return PressButton(engine, play::kMidPassPbNext);

  if (pc->RunStep == play::kAwaitChoice && play::ending::TouchesGoToCards(pc->GameOverType) &&
      !BonusScript::SeledFlag && pc->CheckRayTime < 0) {
    const pp::GameObject* scripts = world.Find(messages::kScripts);
    const BonusScript* bonus = scripts ? scripts->GetComponent<BonusScript>() : nullptr;
    const pp::GameObject* camera = pp::MainCamera();
    if (bonus == nullptr || camera == nullptr || bonus->BusyTime > 0) return false;
    for (float t : bonus->childCubeObjMoveTime)
      if (t > 0) return false;  // still flying in
    const int dealt = std::min(bonus->MaxActCard, BonusScript::kMaxCards);
    const pp::GameObject* card = BonusScript::childCubeObj[static_cast<size_t>(Below(dealt))].Get();
    if (card == nullptr || !card->activeInHierarchy()) return false;
    const pp::Vec3 p = pp::WorldToScreenPoint(*camera, card->position());
    return Press(engine, {p.x, p.y});
  }

  const bool runWon = pc->RunStep == play::kRunWonDone;
  const bool gameOver = pc->RunStep == play::kGameOverDone;
  if (!runWon && !gameOver) return false;
  if (Chance(config_.againChance))
    return PressButton(engine, runWon ? play::kFinalPassPbAgain : play::kGameOverPbAgain);
  ++choice_;  // a new choice in the menu
  return PressButton(engine, runWon ? play::kFinalPassPbHome : play::kGameOverPbHome);
}

void AutoPlayer::AfterFrame(pp::Engine& engine) {
  pp::World& world = engine.world();
  PlayScript* pc = world.activeScene() == scene_names::kMainGame ? SceneController(world) : nullptr;
  if (pc == nullptr) {
    scene_ = Scene{};
    pairTap_.reset();
    return;
  }
  if (pp::ObjectRef(&pc->gameObject()) != scene_.controller) {
    scene_ = Scene{};
    scene_.controller = pp::ObjectRef(&pc->gameObject());
    pairTap_.reset();
    holdStage_ = false;
  }
  if (pc->RunStep == 0 || pc->RunStep == play::kDeal) return;

  // The outcome of the second tap of a counted pair.
  if (pairTap_) {
    const std::string firstName = TileAt(pairTap_->x1, pairTap_->y1);
    const MakeCube* board = SceneBoard(world);
    if (PlayScript::CardAmount != pairTap_->cardAmount - 2 && board != nullptr &&
        MakeCube::SeledCount == 1 && board->SeledName0 != firstName &&
        board->SeledName0 == TileAt(pairTap_->x2, pairTap_->y2))
      ++stats_.pairsRefused;
    pairTap_.reset();
  }

  if (scene_.cardAmount >= 0 && PlayScript::CardAmount == scene_.cardAmount - 2) {
    ++stats_.pairsMatched;
    ++scene_.matches;
  }
  scene_.cardAmount = PlayScript::CardAmount;
  if (!play::IsEnding(pc->RunStep)) {
    if (scene_.hintCount >= 0 && MenuScriptState::HintCount == scene_.hintCount - 1) ++stats_.hints;
    if (scene_.reshuffleCount >= 0 && MenuScriptState::ReshuffleCount == scene_.reshuffleCount - 1)
      ++stats_.reshuffles;
  }
  scene_.hintCount = MenuScriptState::HintCount;
  scene_.reshuffleCount = MenuScriptState::ReshuffleCount;

  if (pc->StartRunFlag && !scene_.clockCounted) {
    scene_.clockCounted = true;
    ++stats_.stagesPlayed;
    ++stats_.stagesByStyle[static_cast<size_t>(std::clamp(pc->SelStyle, 0, tile_sets::kCount - 1))];
    ++stats_
          .stagesByLevel[static_cast<size_t>(std::clamp(pc->SelLevel0, 0, difficulty::kCount - 1))];
    NewStagePlan(PlayScript::CardAmount);
  }
  if (!scene_.endingCounted && play::IsEnding(pc->RunStep)) {
    scene_.endingCounted = true;
    holdStage_ = false;
    if (play::IsTimeUpEnding(pc->RunStep)) {
      ++stats_.stagesLost;
      ++stats_.runsLost;
    } else {
      ++stats_.stagesWon;
      if (run_stage::IsLast(pc->SelStep)) ++stats_.runsWon;
    }
  }
  // The card flag stays up after the round, so only a stage-won ending counts it.
  const bool bonusRound = play::IsBonusRound(pc->RunStep);
  if (!scene_.cardCounted && bonusRound && play::ending::TouchesGoToCards(pc->GameOverType) &&
      BonusScript::SeledFlag) {
    scene_.cardCounted = true;
    ++stats_.cardsTurned;
  }
}

// ---- pairpath --autoplay ----------------------------------------------------------

AutoplaySession::AutoplaySession(pp::Engine& engine, const AutoplayConfig& config)
    : engine_(engine), player_(config), checker_(std::make_unique<InvariantChecker>()) {
  checker_->Attach(engine);
}

AutoplaySession::~AutoplaySession() = default;

int AutoplaySession::Run(int maxFrames, std::ostream& out) {
  long long frames = 0;
  while (!player_.Finished() && (maxFrames <= 0 || frames < maxFrames)) {
    player_.BeforeFrame(engine_);
    if (!engine_.RunFrame()) break;
    ++frames;
    player_.AfterFrame(engine_);
    checker_->Check(engine_);
  }
  // The last run's ending runs to its dialog, so that quitting stores what a
  // player leaving there would store.
  for (int settle = 0; settle < 1200 && !AtRest(engine_) && engine_.RunFrame(); ++settle) {
    ++frames;
    checker_->Check(engine_);
  }
  engine_.Quit();
  out << "autoplay: " << DescribeStats(player_.stats()) << "; frames " << frames << "; invariants "
      << checker_->checks() << " checked, " << checker_->broken() << " broken" << std::endl;
  for (const std::string& failure : checker_->failures()) out << "broken: " << failure << "\n";
  return checker_->broken() == 0 ? 0 : 4;
}

}  // namespace app
