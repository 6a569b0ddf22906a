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
        rng_(0xD1B54A32D192ED03ull ^ config.seed) {}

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
      player_.AfterFrame(engine());
      checker_.Check(engine());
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
        std::make_unique<pp::HeadlessBackend>(config_.width, config_.height, "English", kFrameTime),
        seed, pp::Prefs::OpenFile(dir_.path()));
    checker_.Attach(engine());
    RegisterGameContent(engine());
    world().LoadSceneNow("Start");
    ++report_.launches;
  }

  void Relaunch(bool preferContinue) {
    game_.reset();  // no quit hooks: the process is gone
    Launch();
    player_.OnEngineRestart();
    decidedAt_.Reset();  // handles of the old engine mean nothing in the new one
    if (preferContinue)
      player_.PreferContinue();
    else
      player_.PreferNewRun();
  }

  bool Count(Fault f) {
    ++report_.faults[static_cast<size_t>(f)];
    return true;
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
      if (!Decide(pp::ObjectRef(&menu->gameObject()), 1)) return false;
      if (!Chance(0.08f)) return false;
      engine().InjectBackKey();
      return Count(Fault::kBackInMenu);
    }
    if (scene != scene_names::kMainGame) return false;
    PlayScript* pc = app::SceneController(world());
    if (!pc) return false;
    const pp::ObjectRef at(&pc->gameObject());
    if (Usable(pc->MidGroupPbNext.Get()) && Decide(at, 2)) {
      // Runs cut short after a given number of stages, so that a short soak
      // still sees every tile set and difficulty.
      const std::vector<int>& lengths = config_.runLengths;
      if (!lengths.empty() && pc->SelStep + 1 >= lengths[runsCut_ % lengths.size()]) {
        if (!PressButton(play::kMidPassPbHome)) return false;
        ++runsCut_;
        player_.PreferNewRun();
        return Count(Fault::kHomeNewRun);
      }
      if (!Chance(0.12f) || !PressButton(play::kMidPassPbHome)) return false;
      player_.PreferContinue();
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
    if (decidedAt_ == where && decidedWhat_ == what) return false;
    decidedAt_ = where;
    decidedWhat_ = what;
    return true;
  }

  // Faults that leave the stage going on, and faults that break it off.
  using Weights = std::initializer_list<std::pair<Fault, int>>;
  static constexpr Weights kLightFaults = {{Fault::kTapEmptyCell, 3},
                                           {Fault::kTapTile, 3},
                                           {Fault::kTapHud, 2},
                                           {Fault::kTapOffBoard, 2},
                                           {Fault::kPause, 2}};
  static constexpr Weights kBreakingFaults = {{Fault::kHomeContinue, 3},
                                              {Fault::kHomeNewRun, 1},
                                              {Fault::kKill, 4},
                                              {Fault::kQuit, 1},
                                              {Fault::kGiveUp, 1}};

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
          player_.PreferContinue();
        else
          player_.PreferNewRun();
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
  pp::ObjectRef decidedAt_;
  int decidedWhat_ = 0;
  size_t runsCut_ = 0;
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
          "; frames " + std::to_string(frames);
  return text;
}

SoakReport RunSoak(const SoakConfig& config) { return Session(config).Run(); }

}  // namespace soak
