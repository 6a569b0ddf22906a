// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The soak loop: before each frame either a fault or the player's own press,
// then the frame, the player's bookkeeping and the invariants.
#include "soak/soak_session.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "app/dumps.hpp"
#include "app/invariants.hpp"
#include "app/scene_lookup.hpp"
#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "platform/ui.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "soak/soak_support.hpp"
#include "state/prefs_keys.hpp"
#include "support/test_engine.hpp"

namespace soak {

namespace {

constexpr float kFrameTime = 1.0f / 30;
// While the player only waits for the time to run out and nothing moves.
constexpr float kIdleFrameTime = 0.25f;

size_t At(int i) { return static_cast<size_t>(i); }

bool Usable(const pp::GameObject* obj) {
  if (obj == nullptr || !obj->activeInHierarchy()) return false;
  const auto* button = obj->GetComponent<pp::UiButton>();
  return button && button->interactable && obj->GetComponent<pp::UiRect>();
}

// Whether a screen point (y upward) falls on an active button.
bool OnAnyButton(pp::World& world, pp::Vec2 p) {
  bool hit = false;
  world.ForEach([&](pp::GameObject& obj) {
    if (!Usable(&obj)) return;
    const pp::Vec2 size = obj.GetComponent<pp::UiRect>()->size;
    const pp::Vec3 c = obj.position();
    if (std::abs(p.x - c.x) <= size.x / 2 && std::abs(p.y - c.y) <= size.y / 2) hit = true;
  });
  return hit;
}

class Session {
 public:
  explicit Session(const SoakConfig& config)
      : config_(config),
        player_(app::AutoplayConfig{.seed = config.seed,
                                    .runs = 0,
                                    .hintChance = 0.3f,
                                    .reshuffleChance = 0.2f,
                                    .againChance = 0}),
        rng_(0xD1B54A32D192ED03ull ^ config.seed),
        width_(config.width),
        height_(config.height) {}

  SoakReport Run() {
    Launch();
    while (player_.stats().stagesEnded() < config_.stages && report_.frames < config_.maxFrames) {
      bool pressed = StateFault() || (Chance(config_.faultRate) && RandomFault(kLightFaults)) ||
                     (Chance(config_.breakRate) && RandomFault(kBreakingFaults));
      if (pressed)
        player_.NoteOutsideInput();
      else
        player_.BeforeFrame(engine());
      game_->backend().SetFrameTime(Idle() ? kIdleFrameTime : kFrameTime);
      engine().RunFrame();
      ++report_.frames;
      if (quitAfterFrame_) {
        quitAfterFrame_ = false;
        engine().Quit();  // before the scene just loaded has started
      }
      player_.AfterFrame(engine());
      NoteNewRunStarted();
      checker_.Check(engine());
      NoteWonRun();
      if (engine().quitDone()) Relaunch(Chance(0.8f));
    }
    game_.reset();
    report_.play = player_.stats();
    report_.invariantsChecked = checker_.checks();
    report_.invariantsBroken = checker_.broken();
    report_.failures = checker_.failures();
    return report_;
  }

 private:
  pp::Engine& engine() { return game_->engine(); }

  // A new run asked for (the next tile set and difficulty in turn) stays due
  // until the menu starts one: a relaunch or a Home meanwhile neither continues
  // the old run in its place nor skips a tile set by asking again, so that a
  // short soak still sees every tile set and difficulty, whatever the walk.
  void AskNewRun() {
    if (newRunDue_) return;
    newRunDue_ = true;
    player_.PreferNewRun();
  }
  void AskContinue() {
    if (!newRunDue_) player_.PreferContinue();
  }
  // The menu has just loaded the play scene, and not to continue.
  void NoteNewRunStarted() {
    const std::string& scene = world().activeScene();
    if (lastScene_ == scene_names::kMenu && scene == scene_names::kMainGame &&
        !MenuScriptState::SelContinueFlag)
      newRunDue_ = false;
    lastScene_ = scene;
  }
  pp::World& world() { return engine().world(); }

  std::uint32_t Next() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  bool Chance(float p) { return static_cast<float>(Next() % 1000000) < p * 1e6f; }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

  // A launch of the game: fresh shared state, a fresh engine on the same file.
  void Launch() {
    const std::uint32_t seed = config_.seed * 1000u + static_cast<std::uint32_t>(report_.launches);
    game_ = std::make_unique<pp::test::TestEngine>(
        std::make_unique<pp::HeadlessBackend>(width_, height_, "English", kFrameTime), seed,
        pp::Prefs::OpenFile(dir_.path()));
    checker_.Attach(engine());
    RegisterGameContent(engine());
    world().LoadSceneNow("Start");
    ++report_.launches;
  }

  void Relaunch(bool preferContinue) {
    // A kill before a won run's record was written loses it, as any crash would.
    if (!engine().quitDone() && pendingRecord_ >= 0) --expectedRecords_[At(pendingRecord_)];
    pendingRecord_ = -1;
    game_.reset();  // no quit hooks: the process is gone
    const auto& shapes = config_.relaunchShapes;
    if (!shapes.empty() && Chance(0.35f)) {
      const auto [w, h] = shapes[At(Below(static_cast<int>(shapes.size())))];
      report_.shapeChanges += w != width_ || h != height_;
      width_ = w;
      height_ = h;
    }
    Launch();
    CheckStore();
    player_.OnEngineRestart();
    decided_.clear();  // handles of the old engine mean nothing in the new one
    wonAt_.Reset();
    if (preferContinue)
      AskContinue();
    else
      AskNewRun();
  }

  bool Count(Fault f) {
    ++report_.faults[static_cast<size_t>(f)];
    return true;
  }

  // A won last stage is seen once per play scene; its record must reach the store.
  void NoteWonRun() {
    if (pendingRecord_ >= 0 &&
        StoredRecords(pendingRecord_) >= expectedRecords_[At(pendingRecord_)])
      pendingRecord_ = -1;
    if (world().activeScene() != scene_names::kMainGame) return;
    const PlayScript* pc = app::SceneController(world());
    if (!pc || pc->SelStep < 4 || PlayScript::FinalFlag != 1 || pc->RunStep < play::kDealWait ||
        pc->GameOverType == 100)
      return;
    const pp::ObjectRef at(&pc->gameObject());
    if (wonAt_ == at) return;
    wonAt_ = at;
    pendingRecord_ = std::clamp(pc->SelLevel0, 0, 2);
    ++expectedRecords_[At(pendingRecord_)];
  }

  int StoredRecords(int level) {
    return engine().prefs().GetInt(keys::RecordCountPrefix + std::to_string(level));
  }

  void StoreFailure(std::string what) {
    if (report_.storeFailures.size() < 20)
      report_.storeFailures.push_back("launch " + std::to_string(report_.launches) + " (" +
                                      std::to_string(width_) + "x" + std::to_string(height_) +
                                      "): " + std::move(what));
  }

  // What the launched game finds stored, before its first frame.
  void CheckStore() {
    ++report_.storeChecks;
    const pp::Prefs& prefs = engine().prefs();
    for (int level = 0; level < 3; ++level)
      if (StoredRecords(level) != expectedRecords_[At(level)])
        StoreFailure("difficulty " + std::to_string(level) + ": " +
                     std::to_string(expectedRecords_[At(level)]) + " won runs, " +
                     std::to_string(StoredRecords(level)) + " records");
    if (prefs.GetInt(keys::RdProgressCleanFlag) != 2) return;
    const int newStep = prefs.GetInt(keys::SelNewStep), step = prefs.GetInt(keys::RdStep);
    const int level = prefs.GetInt(keys::RdLevel);
    if (newStep == 1 && step > 4) return;  // the menu does not offer it
    if (level < 0 || level > 2 || step < 0 || step > 4 || (newStep != 0 && newStep != 1))
      return StoreFailure("stored run: difficulty " + std::to_string(level) + ", stage " +
                          std::to_string(step) + ", SelNewStep " + std::to_string(newStep));
    if (newStep == 1) return;  // a fresh deal of the stored stage
    const int columns = prefs.GetInt(keys::RdColumns), rows = prefs.GetInt(keys::RdRows);
    const bool dealtSize = (columns == 8 && rows == 8) || (columns == 12 && rows == 10) ||
                           (columns == 12 && rows == 11) || (columns == 10 && rows == 11);
    if (!dealtSize)
      return StoreFailure("stored board size " + std::to_string(columns) + " x " +
                          std::to_string(rows));
    std::array<int, 64> perKind{};
    int tiles = 0;
    for (int y = 0; y < 16; ++y) {
      const auto kinds = DecodeRow(prefs.GetString(keys::RdTabDefBufPrefix + std::to_string(y)));
      for (int x = 0; x < 16; ++x) {
        const int k = kinds[At(x)];
        if (k == 0) continue;
        ++tiles;
        if (k < 1 || k > 34 || x < 1 || x > columns || y < 1 || y > rows)
          return StoreFailure("stored kind " + std::to_string(k) + " in cell (" +
                              std::to_string(x) + ", " + std::to_string(y) + ")");
        ++perKind[At(k)];
      }
    }
    if (tiles == 0) return StoreFailure("a stored board without a tile");
    for (int k = 1; k <= 34; ++k)
      if (perKind[At(k)] % 2 != 0)
        return StoreFailure("kind " + std::to_string(k) + " stored " +
                            std::to_string(perKind[At(k)]) + " times");
  }

  // A press on a usable button that loads another scene, with a quit in its frame or
  // right after it.
  bool QuitOnSceneChange() {
    const char* const changing[] = {
        MenuScript::kPbContinue, MenuScript::kPbEasy,    MenuScript::kPbMedium,
        MenuScript::kPbHard,     play::kMidPassPbNext,   play::kMidPassPbHome,
        play::kFinalPassPbAgain, play::kGameOverPbAgain, play::kPbHome};
    std::vector<const char*> usable;
    for (const char* path : changing)
      if (Usable(world().Find(path))) usable.push_back(path);
    if (usable.empty()) return false;
    if (!PressButton(usable[At(Below(static_cast<int>(usable.size())))])) return false;
    if (Chance(0.5f))
      game_->backend().CloseWindow();
    else
      quitAfterFrame_ = true;
    return Count(Fault::kQuitOnSceneChange);
  }

  // Home, or a quit, at a moment of a play scene.
  bool LeavePlay(Fault f) {
    if (Chance(0.5f)) {
      engine().Quit();
      Relaunch(Chance(0.8f));
      return Count(f);
    }
    if (!PressButton(play::kPbHome)) return false;
    AskContinue();
    return Count(f);
  }

  bool PressAt(pp::Vec2 p) {
    engine().InjectPress(p);
    return true;
  }
  bool PressButton(const char* path) {
    const pp::GameObject* obj = world().Find(path);
    if (!Usable(obj)) return false;
    return PressAt({obj->position().x, obj->position().y});
  }

  // Only the time runs: frames may be long.
  bool Idle() {
    if (!player_.WaitingForTimeUp() || world().activeScene() != scene_names::kMainGame)
      return false;
    const PlayScript* pc = app::SceneController(world());
    const MakeCube* b = app::SceneBoard(world());
    return pc && b && pc->RunStep == play::kPlaying && !PlayScript::PauseFlag && b->MoveTime <= 0 &&
           MakeCube::BusyTime <= 0 && MakeCube::RepTime <= 0 && MakeCube::ShowHintTime <= 0 &&
           b->StartCheckEnPairAmountTime <= 0;
  }

  // Faults tied to a moment rather than to a random frame, each decided once
  // per moment: Again on an end dialog, Home in place of Next, the back key in
  // the menu.
  bool StateFault() {
    const std::string& scene = world().activeScene();
    if (scene == scene_names::kMenu) {
      const MenuScript* menu = nullptr;
      world().ForEachBehaviour([&](pp::Behaviour& b) {
        if (!menu) menu = dynamic_cast<MenuScript*>(&b);
      });
      if (!menu || menu->RunStep == 0) return false;
      const pp::ObjectRef at(&menu->gameObject());
      // Once on each page: a press that starts or continues a run, quitting with it.
      if (Decide(at, 10 + menu->MenuPageIdx) && Chance(0.15f) && QuitOnSceneChange()) return true;
      if (!Decide(at, 1)) return false;
      if (!Chance(0.08f)) return false;
      engine().InjectBackKey();
      return Count(Fault::kBackInMenu);
    }
    if (scene != scene_names::kMainGame) return false;
    PlayScript* pc = app::SceneController(world());
    if (!pc) return false;
    const pp::ObjectRef at(&pc->gameObject());
    // The scene is built but has not started: Home then acts before the deal.
    if (pc->RunStep == 0 && Decide(at, 4) && Chance(0.1f) && PressButton(play::kPbHome)) {
      AskContinue();
      return Count(Fault::kHomeBeforeDeal);
    }
    if (pc->SelStep >= 4 && PlayScript::FinalFlag == 1) {
      // The last stage's board has just emptied (the step machine has not seen it), or
      // its time is being turned into points.
      if (pc->GameOverType == 0 && pc->StartRunFlag && Decide(at, 5) && Chance(0.6f))
        return LeavePlay(Fault::kLeaveClearedLastStage);
      if (pc->RunStep >= play::kStageWon && pc->RunStep <= play::kWriteRunRecord && Chance(0.004f))
        return LeavePlay(Fault::kLeaveInConversion);
    }
    if (Usable(pc->MidGroupPbNext.Get()) && Decide(at, 2)) {
      // Runs cut short after a given number of stages, so that a short soak
      // still sees every tile set and difficulty.
      const std::vector<int>& lengths = config_.runLengths;
      if (!lengths.empty() && pc->SelStep + 1 >= lengths[runsCut_ % lengths.size()]) {
        if (!PressButton(play::kMidPassPbHome)) return false;
        ++runsCut_;
        AskNewRun();
        return Count(Fault::kHomeNewRun);
      }
      if (!Chance(0.12f) || !PressButton(play::kMidPassPbHome)) return false;
      AskContinue();
      return Count(Fault::kHomeContinue);
    }
    const bool runWon = pc->RunStep == play::kRunWonDone;
    if ((runWon || pc->RunStep == play::kGameOverDone) && Decide(at, 3) && Chance(0.4f))
      return PressButton(runWon ? play::kFinalPassPbAgain : play::kGameOverPbAgain) &&
             Count(Fault::kAgain);
    return false;
  }

  // True the first time a moment (an object and a kind of moment) is seen.
  bool Decide(const pp::ObjectRef& where, int what) {
    for (const auto& [at, kind] : decided_)
      if (at == where && kind == what) return false;
    if (decided_.size() >= 16) decided_.erase(decided_.begin());
    decided_.emplace_back(where, what);
    return true;
  }

  // Faults that leave the stage going on, and faults that break it off.
  using Weights = std::initializer_list<std::pair<Fault, int>>;
  static constexpr Weights kLightFaults = {{Fault::kTapEmptyCell, 3},
                                           {Fault::kTapTile, 3},
                                           {Fault::kTapHud, 2},
                                           {Fault::kTapOffBoard, 2},
                                           {Fault::kPause, 2}};
  static constexpr Weights kBreakingFaults = {
      {Fault::kHomeContinue, 3}, {Fault::kHomeNewRun, 1},        {Fault::kKill, 4},
      {Fault::kQuit, 1},         {Fault::kQuitOnSceneChange, 2}, {Fault::kGiveUp, 1}};

  bool RandomFault(Weights weights) {
    int total = 0;
    for (const auto& [f, w] : weights) total += w;
    int pick = Below(total);
    for (const auto& [f, w] : weights) {
      if (pick < w) return Inject(f);
      pick -= w;
    }
    return false;
  }

  // Injects the fault if it fits the moment; true when it gave input or
  // relaunched the game.
  bool Inject(Fault f) {
    if (f == Fault::kKill) {
      Relaunch(Chance(0.8f));
      return Count(f);
    }
    if (f == Fault::kQuit) {
      engine().Quit();  // the quit hooks run and the prefs are committed
      Relaunch(Chance(0.8f));
      return Count(f);
    }
    if (f == Fault::kQuitOnSceneChange) return QuitOnSceneChange();
    if (world().activeScene() != scene_names::kMainGame) return false;
    PlayScript* pc = app::SceneController(world());
    MakeCube* b = app::SceneBoard(world());
    if (!pc || !b || pc->RunStep == 0 || pc->RunStep == play::kDeal) return false;
    const bool playing = pc->RunStep < play::kStageWon;
    switch (f) {
      case Fault::kTapEmptyCell:
      case Fault::kTapTile: {
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x <= MakeCube::DefMaxX; ++x)
          for (int y = 0; y <= MakeCube::DefMaxY; ++y)
            if ((MakeCube::childCubeObjIdx[At(x)][At(y)] > 0) == (f == Fault::kTapTile))
              cells.emplace_back(x, y);
        if (cells.empty()) return false;
        const auto [x, y] = cells[At(Below(static_cast<int>(cells.size())))];
        pp::Vec2 p;
        return CellScreenPoint(x, y, p) && PressAt(p) && Count(f);
      }
      case Fault::kTapHud: {
        const pp::ObjectRef texts[] = {pc->TextLevel, pc->TextTiles, pc->TextTime, pc->TextBest};
        const pp::GameObject* t = texts[Below(4)].Get();
        return t && PressAt({t->position().x, t->position().y}) && Count(f);
      }
      case Fault::kTapOffBoard: {
        pp::Vec2 low, high;
        if (!CellScreenPoint(0, 0, low) ||
            !CellScreenPoint(MakeCube::DefMaxX, MakeCube::DefMaxY, high))
          return false;
        for (int attempt = 0; attempt < 10; ++attempt) {
          const pp::Vec2 p{static_cast<float>(Below(engine().screenWidth())),
                           static_cast<float>(Below(engine().screenHeight()))};
          const bool onBoard = p.x >= std::min(low.x, high.x) && p.x <= std::max(low.x, high.x) &&
                               p.y >= std::min(low.y, high.y) && p.y <= std::max(low.y, high.y);
          if (!onBoard && !OnAnyButton(world(), p)) return PressAt(p) && Count(f);
        }
        return false;
      }
      case Fault::kPause:
        if (!playing || pc->KeyBusyTime > 0 || !PressButton(play::kPbPause)) return false;
        player_.Hold(15 + Below(90));
        return Count(f);
      case Fault::kHomeContinue:
      case Fault::kHomeNewRun: {
        if (pc->RunStep == play::kRunWonDone || pc->RunStep == play::kGameOverDone) return false;
        if (!PressButton(play::kMidPassPbHome) && !PressButton(play::kPbHome)) return false;
        if (f == Fault::kHomeContinue)
          AskContinue();
        else
          AskNewRun();
        return Count(f);
      }
      case Fault::kGiveUp:
        if (pc->RunStep != play::kPlaying || player_.WaitingForTimeUp()) return false;
        player_.HoldUntilStageEnds();
        Count(f);
        return false;  // no input of its own
      default:
        return false;
    }
  }

  SoakConfig config_;
  TempDir dir_;
  std::unique_ptr<pp::test::TestEngine> game_;
  app::AutoPlayer player_;
  app::InvariantChecker checker_;
  SoakReport report_;
  std::uint64_t rng_;
  std::vector<std::pair<pp::ObjectRef, int>> decided_;
  int width_, height_;  // the shape of this launch
  bool quitAfterFrame_ = false;
  // Won runs per difficulty whose record the store must hold; the one not yet written.
  std::array<int, 3> expectedRecords_{};
  int pendingRecord_ = -1;
  pp::ObjectRef wonAt_;
  size_t runsCut_ = 0;
  bool newRunDue_ = false;
  std::string lastScene_;
};

}  // namespace

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kTapEmptyCell:
      return "empty-cell";
    case Fault::kTapTile:
      return "tile";
    case Fault::kTapHud:
      return "hud";
    case Fault::kTapOffBoard:
      return "off-board";
    case Fault::kPause:
      return "pause";
    case Fault::kHomeContinue:
      return "home-continue";
    case Fault::kHomeNewRun:
      return "home-new-run";
    case Fault::kAgain:
      return "again";
    case Fault::kGiveUp:
      return "give-up";
    case Fault::kKill:
      return "kill";
    case Fault::kQuit:
      return "quit";
    case Fault::kBackInMenu:
      return "back-in-menu";
    case Fault::kQuitOnSceneChange:
      return "quit-on-scene-change";
    case Fault::kHomeBeforeDeal:
      return "home-before-deal";
    case Fault::kLeaveClearedLastStage:
      return "leave-cleared-last-stage";
    case Fault::kLeaveInConversion:
      return "leave-in-conversion";
    case Fault::kCount:
      break;
  }
  return "?";
}

int SoakReport::faultsTotal() const {
  int n = 0;
  for (int f : faults) n += f;
  return n;
}

std::string SoakReport::Describe() const {
  std::string text = app::DescribeStats(play) + "; faults " + std::to_string(faultsTotal()) + " (";
  for (size_t i = 0; i < faults.size(); ++i)
    text += std::string(i ? ", " : "") + FaultName(static_cast<Fault>(i)) + " " +
            std::to_string(faults[i]);
  text += "); invariants " + std::to_string(invariantsChecked) + " checked, " +
          std::to_string(invariantsBroken) + " broken; launches " + std::to_string(launches) +
          "; frames " + std::to_string(frames) + "; shape changes " + std::to_string(shapeChanges) +
          "; store checks " + std::to_string(storeChecks) + ", " +
          std::to_string(storeFailures.size()) + " failed";
  return text;
}

SoakReport RunSoak(const SoakConfig& config) { return Session(config).Run(); }

}  // namespace soak
