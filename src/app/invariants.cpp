// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The checks of invariants.hpp. Each family of checks counts once per call,
// so the count says how many times each invariant was looked at, not how
// many cells were.
#include "app/invariants.hpp"
#include "app/scene_lookup.hpp"

#include <array>
#include <string_view>

#include "board/make_cube.hpp"
#include "bonus/bonus_script.hpp"
#include "play/play_script.hpp"

namespace app {

namespace {

constexpr size_t kMaxFailures = 20;

using board::At;

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict, its bug 105651)
// about "literal" + std::string, which inserts at the front.
std::string Cell(int x, int y) {
  std::string cell = "(";
  cell += std::to_string(x);
  cell += ", ";
  cell += std::to_string(y);
  cell += ")";
  return cell;
}

// The last part of a scene path: the name of the object it leads to.
std::string_view LastPart(std::string_view path) {
  const size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsStepCode(int step) {
  using namespace play;
  static constexpr int kCodes[] = {
      kDeal,          kDealWait,      kClockStart,      kPlaying,      kStageWon,
      kHideMarker,    kOpenMidDialog, kDealBonus,       kBonusFlyIn,   kOpenChoice,
      kAwaitChoice,   kPrizeSound,    kShowNext,        kHideCards,    kMidBubbles,
      kMidDialogDone, kLastWon,       kStartConversion, kConvertTime,  kWriteRunRecord,
      kRunWonSound,   kRunWonDone,    kTimeUp,          kOpenGameOver, kGameOverDone};
  for (int c : kCodes)
    if (c == step) return true;
  return false;
}

}  // namespace

bool IsExpectedErrorLine(const std::string& text) {
  // A standard error nobody reads any more (`2>&1 | head`) says so once; it is
  // about where the log goes, not about the game.
  return text == board_names::kLogNoMaterial || text == "Missing Text component" ||
         text == "Multiple instances of SpecialEffectsHelper!" ||
         text.starts_with(pp::kLogLostLine);
}

InvariantChecker::InvariantChecker(InvariantOptions options)
    : options_(options), errorLines_(std::make_shared<std::vector<std::string>>()) {}

void InvariantChecker::Attach(pp::Engine& engine) {
  // The sink keeps the buffer alive, not this checker: an engine may outlive it.
  engine.AddLogSink([lines = errorLines_](const pp::LogLine& line) {
    if (line.error) lines->push_back(line.text);
  });
}

void InvariantChecker::Fail(std::string what) {
  ++broken_;
  // A broken invariant tends to stay broken: each description is kept once.
  for (const std::string& f : failures_)
    if (f == what) return;
  if (failures_.size() < kMaxFailures) failures_.push_back(std::move(what));
}

void InvariantChecker::Expect(bool ok, const char* what) {
  ++checks_;
  if (!ok) Fail(what);
}

int InvariantChecker::Check(pp::Engine& engine) {
  const std::uint64_t before = broken_;
  CheckHandles(engine);
  CheckBoard(engine);
  CheckPlay(engine);
  CheckLog();
  return static_cast<int>(broken_ - before);
}

// Between frames every destroy has been carried out: no live object waits for
// one, every handle the world keeps resolves, and no handle the game keeps
// leads to an object other than the one it was made for (a reused slot).
void InvariantChecker::CheckHandles(pp::Engine& engine) {
  pp::World& world = engine.world();
  bool objectsOk = true;
  world.ForEach([&](pp::GameObject& obj) {
    bool ok = !obj.destroyRequested() && pp::ObjectRef(&obj).Get() == &obj;
    if (pp::GameObject* parent = obj.parent()) ok = ok && pp::ObjectRef(parent).Get() == parent;
    for (const pp::ObjectRef& child : obj.children())
      ok = ok && child.Get() != nullptr && child->parent() == &obj;
    if (!ok && objectsOk) Fail("object " + obj.name() + " is destroyed or its links are stale");
    objectsOk = objectsOk && ok;
  });
  ++checks_;

  // Handles of the game's behaviours: empty, or the object they were set to.
  bool handlesOk = true;
  auto expect = [&](const pp::ObjectRef& ref, std::string_view name, bool prefix,
                    const char* field) {
    const pp::GameObject* obj = ref.Get();
    if (obj == nullptr) return;
    const bool ok = prefix ? obj->name().starts_with(name) : obj->name() == name;
    if (!ok && handlesOk)
      Fail(std::string(field) + " leads to " + obj->name() + ", not to " + std::string(name));
    handlesOk = handlesOk && ok;
  };
  if (pp::GameObject* scripts = world.Find(messages::kScripts)) {
    if (const MakeCube* b = scripts->GetComponent<MakeCube>()) {
      expect(b->childCubeMask0, board_names::kMask0, false, "MakeCube.childCubeMask0");
      expect(b->childCubeMask1, board_names::kMask1, false, "MakeCube.childCubeMask1");
      expect(b->childCubeHint0, LastPart(board_names::kHintTemplate), false,
             "MakeCube.childCubeHint0");
      expect(b->childCubeHint1, LastPart(board_names::kHintTemplate), false,
             "MakeCube.childCubeHint1");
      expect(b->SeledExp, LastPart(board_names::kMatchEffect), false, "MakeCube.SeledExp");
      expect(b->SeledExp1, LastPart(board_names::kMatchEffect), false, "MakeCube.SeledExp1");
      expect(b->ScriptsManager, messages::kScripts, false, "MakeCube.ScriptsManager");
      expect(b->MjMastObject, board_names::kMjMast, false, "MakeCube.MjMastObject");
      for (int j = 1; j < static_cast<int>(MakeCube::childCubeObj.size()); ++j)
        expect(MakeCube::childCubeObj[At(j)],
               std::string(board_names::kTilePrefix) + std::to_string(j) + ":", true,
               "MakeCube.childCubeObj");
    }
    if (const BonusScript* bonus = scripts->GetComponent<BonusScript>()) {
      for (const pp::ObjectRef& card : BonusScript::childCubeObj)
        expect(card, "Bonus_", true, "BonusScript.childCubeObj");
      expect(bonus->SeledCardObject, LastPart(bonus->SeledCardName), false,
             "BonusScript.SeledCardObject");
    }
  }
  if (const PlayScript* pc = SceneController(world)) {
    const std::pair<const pp::ObjectRef*, const char*> kHud[] = {
        {&pc->CubeManager, messages::kScripts},
        {&pc->TextLevel, play::kTextLevel},
        {&pc->TextTiles, play::kTextTiles},
        {&pc->TextBest, play::kTextBest},
        {&pc->TextTime, play::kTextTime},
        {&pc->ProgressObject, play::kBar},
        {&pc->PbHome, play::kPbHome},
        {&pc->PbHint, play::kPbHint},
        {&pc->PbReshuffle, play::kPbReshuffle},
        {&pc->PbPause, play::kPbPause},
        {&pc->PbStart, play::kPbStart},
        {&pc->ImageCowHurry, play::kCowHurry},
        {&pc->ImageCowStart, play::kCowStart},
        {&pc->ImageCowPause, play::kCowPause},
        {&pc->TextHint, play::kTextHint},
        {&pc->TextReshuffle, play::kTextReshuffle},
        {&pc->FinalGroup, play::kFinalPass},
        {&pc->MidGroup, play::kMidPass},
        {&pc->MidGroupPbNext, play::kMidPassPbNext},
        {&pc->GameOverGroup, play::kGameOver},
        {&pc->SeledExpFinal1, play::kExpFinal1},
        {&pc->SeledExpFinal2, play::kExpFinal2},
    };
    for (const auto& [ref, path] : kHud) expect(*ref, LastPart(path), false, path);
  }
  ++checks_;
}

// The grids, the tiles and the counts of the board agree with each other.
void InvariantChecker::CheckBoard(pp::Engine& engine) {
  pp::World& world = engine.world();
  pp::GameObject* scripts = world.Find(messages::kScripts);
  const MakeCube* b = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
  const PlayScript* pc = SceneController(world);
  // Before the controller's first frame step the board has not dealt yet.
  if (b == nullptr || pc == nullptr || pc->RunStep == 0 || pc->RunStep == play::kDeal) return;

  const auto& idx = MakeCube::childCubeObjIdx;
  const auto& type = MakeCube::childCubeObjType;
  const int maxX = MakeCube::DefMaxX, maxY = MakeCube::DefMaxY;
  // Where tiles may stand: the board itself for dealt boards; a layout from
  // outside may also fill the rows below it, as far as the grids are walked.
  const int lastRow = options_.gameData ? maxY - 1 : b->ExtDefMaxY - 1;

  bool cellsOk = true, namesOk = true, evenOk = true;
  int occupied = 0;
  std::array<int, 500> cellsOfSlot{};
  std::array<int, 64> perKind{};
  for (int x = 0; x < 50; ++x) {
    for (int y = 0; y < 50; ++y) {
      const int j = idx[At(x)][At(y)];
      const int k = type[At(x)][At(y)];
      const bool area = x >= 1 && x <= maxX - 1 && y >= 1 && y <= lastRow;
      bool ok = j <= 0 || area;  // no tile outside the board
      // A cell holds a tile exactly when it has a kind. Outside data may
      // leave kinds where no tile was built (the ring, rows a fresh deal
      // does not reach); a tile still always has one.
      ok = ok && (options_.gameData ? (j > 0) == (k != 0) : j <= 0 || k != 0);
      if (options_.gameData && j > 0) ok = ok && k >= 1 && k <= 34;
      if (!ok && cellsOk)
        Fail("cell " + Cell(x, y) + " has index " + std::to_string(j) + " and kind " +
             std::to_string(k));
      cellsOk = cellsOk && ok;
      if (j <= 0) continue;
      ++occupied;
      if (k >= 1 && k <= 34) ++perKind[At(k)];
      if (!options_.gameData) continue;
      const pp::GameObject* tile = j < static_cast<int>(MakeCube::childCubeObj.size())
                                       ? MakeCube::childCubeObj[At(j)].Get()
                                       : nullptr;
      const std::string want = MakeCube::TileName(j, x, y);
      bool named = tile != nullptr && tile->name() == want && ++cellsOfSlot[At(j)] == 1;
      if (!named && namesOk)
        Fail("cell " + Cell(x, y) + " should hold " + want + " but holds " +
             (tile ? tile->name() : std::string("nothing")));
      namesOk = namesOk && named;
    }
  }
  ++checks_;
  // With a layout from outside the rest is not the game's to keep: tiles
  // built outside the board's rows take part in shifts that were never made
  // for them. What must hold then is what the handles check.
  if (!options_.gameData) return;
  ++checks_;

  // Every tile slot that leads to a live tile belongs to exactly one cell.
  bool slotsOk = true;
  for (int j = 1; j < static_cast<int>(MakeCube::childCubeObj.size()); ++j) {
    if (MakeCube::childCubeObj[At(j)].Get() != nullptr && cellsOfSlot[At(j)] != 1 && slotsOk) {
      Fail("tile slot " + std::to_string(j) + " leads to a live tile that no cell holds");
      slotsOk = false;
    }
  }
  int liveTiles = 0;
  world.ForEach([&](pp::GameObject& obj) {
    if (obj.name().starts_with(board_names::kTilePrefix)) ++liveTiles;
  });
  Expect(slotsOk && liveTiles == occupied, "live tile objects differ from the occupied cells");
  ++checks_;
  if (PlayScript::CardAmount != occupied)
    Fail("PlayScript.CardAmount is " + std::to_string(PlayScript::CardAmount) + " with " +
         std::to_string(occupied) + " tiles on the board");

  for (int k = 1; k <= 34; ++k)
    if (perKind[At(k)] % 2 != 0 && evenOk) {
      Fail("kind " + std::to_string(k) + " has " + std::to_string(perKind[At(k)]) + " tiles");
      evenOk = false;
    }
  ++checks_;

  // The remembered linkable pair, once counted, is two tiles of one kind.
  if (PlayScript::enPairAmounmt > 0 && b->StartCheckEnPairAmountTime <= 0 &&
      MakeCube::RepTime <= 0) {
    const int x1 = b->enPairHitX1, y1 = b->enPairHitY1, x2 = b->enPairHitX2, y2 = b->enPairHitY2;
    auto inGrid = [](int x, int y) { return x >= 0 && x < 50 && y >= 0 && y < 50; };
    const bool ok = inGrid(x1, y1) && inGrid(x2, y2) && (x1 != x2 || y1 != y2) &&
                    idx[At(x1)][At(y1)] > 0 && idx[At(x2)][At(y2)] > 0 &&
                    type[At(x1)][At(y1)] == type[At(x2)][At(y2)] &&
                    type[At(x1)][At(y1)] == b->enPairSel1;
    ++checks_;
    if (!ok)
      Fail("the remembered pair " + Cell(x1, y1) + " " + Cell(x2, y2) + " is not two tiles of " +
           "kind " + std::to_string(b->enPairSel1));
  }
  Expect(MakeCube::SeledCount == 0 || MakeCube::SeledCount == 1,
         "MakeCube.SeledCount is neither 0 nor 1 between touches");
}

void InvariantChecker::CheckPlay(pp::Engine& engine) {
  const PlayScript* pc = SceneController(engine.world());
  if (pc == nullptr || pc->RunStep == 0) return;
  Expect(IsStepCode(pc->RunStep), "PlayScript.RunStep is no step code");
  Expect(play::ending::IsCode(pc->GameOverType), "PlayScript.GameOverType is no ending code");
  Expect(final_flag::IsFinalFlag(PlayScript::FinalFlag), "PlayScript.FinalFlag is not 0, 1 or 2");

  // The pause and start buttons show the pause state.
  const pp::GameObject* pause = pc->PbPause.Get();
  const pp::GameObject* start = pc->PbStart.Get();
  Expect(pause && start && pause->activeSelf() == !PlayScript::PauseFlag &&
             start->activeSelf() == PlayScript::PauseFlag,
         "the pause and start buttons do not show the pause state");

  if (!options_.gameData) return;
  Expect(MenuScriptState::HintCount >= 0 && MenuScriptState::ReshuffleCount >= 0,
         "hints or reshuffles left are below 0");
  Expect(MenuScriptState::CurrentScore >= 0 &&
             MenuScriptState::CurrentTotalScore >= MenuScriptState::CurrentScore,
         "the scores are out of order");
  // The counters on the hint and reshuffle buttons show what is left.
  auto shows = [](const pp::ObjectRef& ref, int value) {
    const pp::GameObject* obj = ref.Get();
    const auto* text = obj ? obj->GetComponent<pp::UiText>() : nullptr;
    return text && text->text() == std::to_string(value);
  };
  Expect(shows(pc->TextHint, MenuScriptState::HintCount) &&
             shows(pc->TextReshuffle, MenuScriptState::ReshuffleCount),
         "the hint or reshuffle counter does not show what is left");
}

void InvariantChecker::CheckLog() {
  ++checks_;
  if (options_.cleanLog)
    for (const std::string& line : *errorLines_)
      if (!IsExpectedErrorLine(line)) Fail("error line in the log: " + line);
  errorLines_->clear();
}

}  // namespace app
