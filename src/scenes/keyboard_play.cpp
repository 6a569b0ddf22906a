// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "scenes/keyboard_play.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "board/make_cube.hpp"
#include "bonus/bonus_script.hpp"
#include "menu/menu_script.hpp"
#include "modes/deal_play.hpp"
#include "modes/mode_names.hpp"
#include "modes/modes_page.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"

namespace {

using pp::Key;

// Where the focus may go in each screen: the buttons under these roots.
constexpr const char* kMenuButtons = MenuScript::kCanvas;
constexpr const char* kDialogs[] = {play::kFinalPass, play::kGameOver, play::kMidPass, modes::kEnd};
// The HUD buttons behind H, R and P (a classic stage's or a deal's); pause
// and start share one place, and whichever is shown is pressed.
constexpr const char* kHint[] = {play::kPbHint, modes::kPbHint};
constexpr const char* kReshuffle[] = {play::kPbReshuffle, modes::kPbReshuffle};
constexpr const char* kPause[] = {play::kPbPause, play::kPbStart, modes::kPbPause};
// Relaxed play's undo, redo and restart (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, F2).
constexpr const char* kUndo[] = {modes::kPbUndo};
constexpr const char* kRedo[] = {modes::kPbRedo};
constexpr const char* kRestart[] = {modes::kPbRestart};
// The HUD's buttons Tab reaches from the board (and the board again after them).
constexpr const char* kHudButtons[] = {play::kPbHome,  play::kPbHint,       play::kPbReshuffle,
                                       play::kPbPause, play::kPbStart,      modes::kPbHome,
                                       modes::kPbHint, modes::kPbReshuffle, modes::kPbUndo,
                                       modes::kPbRedo, modes::kPbRestart,   modes::kPbPause};

template <class T>
T* FindBehaviour(std::string_view path) {
  pp::GameObject* obj = pp::TheWorld().Find(path);
  return obj ? obj->GetComponent<T>() : nullptr;
}

PlayScript* Play() { return FindBehaviour<PlayScript>(play::kController); }
modes::DealPlay* Deal() { return FindBehaviour<modes::DealPlay>(modes::kDealController); }

// The keys only a deal knows; elsewhere they mean nothing (and show no cursor).
bool DealKey(Key key) { return key == Key::Undo || key == Key::Redo || key == Key::Restart; }
MenuScript* Menu() { return FindBehaviour<MenuScript>(MenuScript::kController); }
MakeCube* Board() { return FindBehaviour<MakeCube>(messages::kScripts); }
BonusScript* Bonus() { return FindBehaviour<BonusScript>(messages::kScripts); }

// The bonus round, from the cards' flight until a card is chosen or the
// choice ends.
bool InBonusRound(const PlayScript& play) {
  return play.RunStep >= play::kBonusFlyIn && play.RunStep <= play::kAwaitChoice &&
         !BonusScriptState::SeledFlag;
}

// The cards take a tap now: the choice is open and their guard has run out.
bool CardsTakeAChoice(const PlayScript& play) {
  const BonusScript* bonus = Bonus();
  return play.RunStep == play::kAwaitChoice && !BonusScriptState::SeledFlag && bonus &&
         bonus->BusyTime <= 0;
}

bool Shown(const pp::GameObject* obj) { return obj != nullptr && obj->activeInHierarchy(); }

// Active, pressable buttons under `root`, depth first in creation order.
void CollectButtons(const pp::GameObject& root, std::vector<pp::GameObject*>& out) {
  for (const pp::ObjectRef& ref : root.children()) {
    pp::GameObject* child = ref.Get();
    if (!Shown(child)) continue;
    if (auto* b = child->GetComponent<pp::UiButton>(); b && b->interactable && b->onClick)
      out.push_back(child);
    CollectButtons(*child, out);
  }
}

pp::Vec2 ScreenOf(const pp::GameObject& obj) {
  if (obj.GetComponent<pp::UiRect>()) return {obj.position().x, obj.position().y};
  pp::GameObject* camera = pp::MainCamera();
  if (!camera) return {0, 0};
  const pp::Vec3 p = pp::WorldToScreenPoint(*camera, obj.position());
  return {p.x, p.y};
}

// The key's step on the board: x to the right, y up the screen.
bool Step(Key key, int& dx, int& dy) {
  dx = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
  dy = key == Key::Down ? -1 : key == Key::Up ? 1 : 0;
  return dx != 0 || dy != 0;
}

}  // namespace

KeyboardPlay::Mode KeyboardPlay::CurrentMode(std::vector<Target>& targets) const {
  targets.clear();
  auto addButtons = [&](std::string_view root) {
    pp::GameObject* r = pp::TheWorld().Find(root);
    if (!Shown(r)) return false;
    std::vector<pp::GameObject*> buttons;
    CollectButtons(*r, buttons);
    for (pp::GameObject* b : buttons) targets.push_back({b, ScreenOf(*b)});
    return true;
  };
  if (const MenuScript* menu = Menu()) {
    if (menu->MainPage == MenuScript::kPageHelp) return Mode::Help;
    addButtons(kMenuButtons);
    return Mode::Buttons;
  }
  // The page beside the classic game: its buttons shown.
  if (addButtons(modes::kCanvas)) return Mode::Buttons;
  const PlayScript* play = Play();
  if (!play && !Deal()) return Mode::None;
  // The bonus cards while one may be turned; they lie over the stage-won dialog.
  // Each stands where it flies to, so the order holds during the flight.
  if (play && InBonusRound(*play)) {
    const BonusScript* bonus = Bonus();
    pp::GameObject* camera = pp::MainCamera();
    for (size_t i = 0; bonus && camera && i < BonusScriptState::childCubeObj.size(); ++i) {
      const pp::ObjectRef& card = BonusScriptState::childCubeObj[i];
      if (!Shown(card.Get()) || i >= bonus->childCubeObjNewPos.size()) continue;
      const pp::Vec3 p = pp::WorldToScreenPoint(*camera, bonus->childCubeObjNewPos[i]);
      targets.push_back({card, {p.x, p.y}});
    }
    // Left to right on the screen, as Tab goes.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.centre.x < b.centre.x; });
    if (!targets.empty()) return Mode::Cards;
  }
  // The stage-won dialog before its way on shows: its one button is Home, whose
  // press would lose the prize, so the focus waits for Next.
  if (Shown(pp::TheWorld().Find(play::kMidPass)) &&
      !Shown(pp::TheWorld().Find(play::kMidPassPbNext)))
    return Mode::Wait;
  for (const char* dialog : kDialogs)
    if (addButtons(dialog)) return Mode::Buttons;
  if (!Board()) return Mode::None;
  // The board, and the HUD's buttons left to right on the screen.
  for (const char* path : kHudButtons) {
    pp::GameObject* b = pp::TheWorld().Find(path);
    if (!Shown(b)) continue;
    if (const auto* button = b->GetComponent<pp::UiButton>();
        button && button->interactable && button->onClick)
      targets.push_back({b, ScreenOf(*b)});
  }
  std::stable_sort(targets.begin(), targets.end(),
                   [](const Target& a, const Target& b) { return a.centre.x < b.centre.x; });
  return Mode::Board;
}

void KeyboardPlay::Update() {
  const pp::InputState& input = pp::E().input();
  // A press of the pointer (not one this behaviour made) hides the cursor.
  if (input.pointerDown && !ownPress_) shown_ = false;
  ownPress_ = false;

  std::vector<Target> targets;
  const Mode mode = CurrentMode(targets);
  const bool sameMode = mode == mode_;
  mode_ = mode;
  if (mode != Mode::Cards) pendingCard_ = false;
  if (mode == Mode::Cards) {
    // The round lasts only its few seconds: a card always has the focus, so
    // that the first key acts, the cursor shown or not.
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focus_; });
    if (at == targets.end()) focus_ = FirstChoice(targets), autoFocus_ = true;
  } else if (mode == Mode::Buttons) {
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focus_; });
    const pp::ObjectRef first = FirstChoice(targets);
    if (at != targets.end() && autoFocus_ && first != focus_) {
      focus_ = first;  // the way on appeared while the player had not moved yet
    } else if (at != targets.end()) {
      focusAt_ = at->centre;
    } else if (!shown_ || targets.empty()) {
      focus_ = {};
    } else if (sameMode && focus_) {
      // The focused button went (a page turned, the sound switched): the one
      // now nearest to where it was.
      focus_ = Nearest(targets, focusAt_);
    } else {
      focus_ = first;  // a new screen (a dialog opened)
      autoFocus_ = true;
    }
  } else if (mode == Mode::Board && focus_ && shown_) {
    // A HUD button has the focus: it stays with the button in its place
    // (pause and start swap there), else the board takes it back.
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focus_; });
    if (at != targets.end())
      focusAt_ = at->centre;
    else
      focus_ = sameMode && !targets.empty() ? Nearest(targets, focusAt_) : pp::ObjectRef{};
  } else {
    focus_ = {};
  }

  for (const Key key : input.keysDown) {
    if (DealKey(key) && (mode != Mode::Board || !Deal())) continue;
    if (key == Key::F1) {
      // From the main page, as its Help button: there every button under the
      // picture ignores a tap while it is open.
      if (MenuScript* menu = Menu(); menu && menu->MenuPageIdx == 0) menu->OnButtonHelp();
      continue;
    }
    switch (mode) {
      case Mode::Help:
        // As a tap anywhere, under the same guard.
        if (key == Key::Enter)
          PressScreenPoint({pp::ScreenWidth() / 2.0f, pp::ScreenHeight() / 2.0f});
        break;
      case Mode::Cards:
        shown_ = true;
        // A card pressed before the cards take a choice turns as soon as they do.
        if (key == Key::Enter)
          pendingCard_ = true;
        else
          MoveAmong(targets, key);
        break;
      case Mode::Buttons:
        if (key == Key::Enter && shown_ && focus_)
          PressFocused(targets);
        else
          MoveAmong(targets, key);
        break;
      case Mode::Board:
        OnStageKey(key, targets);
        break;
      case Mode::Wait:
      case Mode::None:
        break;
    }
  }
  if (pendingCard_)
    if (const PlayScript* play = Play(); play && CardsTakeAChoice(*play)) {
      pendingCard_ = false;
      PressFocused(targets);
    }
  ShowCursor(mode);
}

pp::ObjectRef KeyboardPlay::FirstChoice(const std::vector<Target>& targets) {
  // The way on (Next) where the screen has one, else its first button or card.
  for (const Target& t : targets)
    if (const pp::GameObject* obj = t.object.Get();
        obj && obj->name() == play::kMidPassPbNext.leaf())
      return t.object;
  return targets.empty() ? pp::ObjectRef{} : targets.front().object;
}

pp::ObjectRef KeyboardPlay::Nearest(const std::vector<Target>& targets, pp::Vec2 to) {
  pp::ObjectRef best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    const pp::Vec2 d = t.centre - to;
    if (const float dd = d.x * d.x + d.y * d.y; dd < bestDistance)
      bestDistance = dd, best = t.object;
  }
  return best;
}

void KeyboardPlay::MoveAmong(const std::vector<Target>& targets, Key key) {
  if (targets.empty()) return;
  auto at = std::find_if(targets.begin(), targets.end(),
                         [&](const Target& t) { return t.object == focus_; });
  if (!shown_ || at == targets.end()) {
    // The first key only shows where the focus is.
    shown_ = true;
    focus_ = FirstChoice(targets);
    return;
  }
  autoFocus_ = false;
  const auto i = static_cast<size_t>(at - targets.begin());
  if (key == Key::Tab || key == Key::BackTab) {
    const size_t n = targets.size();
    focus_ = targets[(i + (key == Key::Tab ? 1 : n - 1)) % n].object;
    return;
  }
  int dx = 0, dy = 0;
  if (!Step(key, dx, dy)) return;
  // The nearest target that lies that way, a sideways offset weighing double.
  const pp::Vec2 from = at->centre, dir{static_cast<float>(dx), static_cast<float>(dy)};
  float best = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    const pp::Vec2 d = t.centre - from;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    const float score = along + 2 * std::abs(d.x * dir.y - d.y * dir.x);
    if (score < best) best = score, focus_ = t.object;
  }
}

void KeyboardPlay::PressFocused(const std::vector<Target>& targets) {
  pp::GameObject* obj = focus_.Get();
  if (!obj) return;
  if (obj->GetComponent<pp::UiButton>()) {
    pp::E().InjectClick(*obj);
    return;
  }
  for (const Target& t : targets)
    if (t.object == focus_) PressScreenPoint(t.centre);  // a card: as a tap on it
}

void KeyboardPlay::PressScreenPoint(pp::Vec2 yUp) {
  pp::E().InjectPress(yUp);
  ownPress_ = true;
}

void KeyboardPlay::OnStageKey(Key key, const std::vector<Target>& hud) {
  const char* const* paths = nullptr;
  size_t count = 0;
  if (key == Key::H) paths = kHint, count = std::size(kHint);
  if (key == Key::R) paths = kReshuffle, count = std::size(kReshuffle);
  if (key == Key::P) paths = kPause, count = std::size(kPause);
  if (key == Key::Undo) paths = kUndo, count = std::size(kUndo);
  if (key == Key::Redo) paths = kRedo, count = std::size(kRedo);
  if (key == Key::Restart) paths = kRestart, count = std::size(kRestart);
  for (size_t i = 0; i < count; ++i) {
    pp::GameObject* button = pp::TheWorld().Find(paths[i]);
    if (Shown(button) && button->GetComponent<pp::UiButton>()) {
      pp::E().InjectClick(*button);
      return;
    }
  }
  if (count == 0 && !MoveOnHud(key, hud)) MoveOnBoard(key);
}

bool KeyboardPlay::MoveOnHud(Key key, const std::vector<Target>& hud) {
  const bool tab = key == Key::Tab || key == Key::BackTab;
  if (hud.empty() || (!focus_ && !tab)) return false;
  if (!shown_) {
    MoveOnBoard(Key::Enter);  // the first key only shows the board's cursor
    return true;
  }
  if (tab) {
    // The board, then each button, then the board again (backwards with Shift).
    auto at =
        std::find_if(hud.begin(), hud.end(), [&](const Target& t) { return t.object == focus_; });
    const long n = static_cast<long>(hud.size()), i = at == hud.end() ? n : at - hud.begin();
    const long next = (i + (key == Key::Tab ? 1 : n)) % (n + 1);
    focus_ = next == n ? pp::ObjectRef{} : hud[static_cast<size_t>(next)].object;
    if (!focus_ && cellX_ < 1) MoveOnBoard(Key::Enter);  // places the board's cursor
    return true;
  }
  if (key == Key::Enter) {
    PressFocused(hud);
  } else if (key == Key::Up) {
    focus_ = {};  // the board lies above the buttons
    if (cellX_ < 1) MoveOnBoard(Key::Enter);
  } else {
    MoveAmong(hud, key);
  }
  return true;
}

void KeyboardPlay::MoveOnBoard(Key key) {
  const MakeCube* board = Board();
  const int cols = MakeCube::DefMaxX - 1, rows = MakeCube::DefMaxY - 1;
  if (!board || cols < 1 || rows < 1) return;
  const bool placed = shown_ && cellX_ > 0;
  if (key == Key::Enter) {
    if (!placed) {
      shown_ = true;
      cellX_ = (cols + 1) / 2, cellY_ = (rows + 1) / 2;
      return;
    }
    // A press at the cell's screen point: the same ray cast as a tap.
    pp::GameObject* camera = pp::MainCamera();
    if (!camera) return;
    const pp::Vec3 p = pp::WorldToScreenPoint(*camera, board->CellPosition(cellX_, cellY_));
    PressScreenPoint({p.x, p.y});
    return;
  }
  int dx = 0, dy = 0;
  if (!Step(key, dx, dy)) return;
  if (!placed) {
    shown_ = true;
    cellX_ = (cols + 1) / 2, cellY_ = (rows + 1) / 2;
    return;
  }
  cellX_ = std::clamp(cellX_ + dx, 1, cols);
  cellY_ = std::clamp(cellY_ + dy, 1, rows);
}

void KeyboardPlay::ShowCursor(Mode mode) {
  if (!shown_) return;
  pp::KeyCursor cursor;
  if (mode == Mode::Board && !focus_) {
    const MakeCube* board = Board();
    const int cols = MakeCube::DefMaxX - 1, rows = MakeCube::DefMaxY - 1;
    if (!board || cols < 1 || rows < 1 || cellX_ < 1) return;
    cellX_ = std::clamp(cellX_, 1, cols), cellY_ = std::clamp(cellY_, 1, rows);
    cursor.kind = pp::KeyCursor::Kind::World;
    cursor.centre = board->CellPosition(cellX_, cellY_);
    cursor.size = {board->MasterStepX, board->MasterStepY};
  } else if (pp::GameObject* obj = focus_.Get();
             obj && (mode == Mode::Buttons || mode == Mode::Cards || mode == Mode::Board)) {
    if (const auto* rect = obj->GetComponent<pp::UiRect>()) {
      const pp::Vec3 s = obj->lossyScale();
      const float w = rect->size.x * std::abs(s.x), h = rect->size.y * std::abs(s.y);
      cursor.kind = pp::KeyCursor::Kind::Screen;
      cursor.rect =
          pp::Rect{obj->position().x - w / 2,
                   static_cast<float>(pp::ScreenHeight()) - obj->position().y - h / 2, w, h};
    } else if (const auto* box = obj->GetComponent<pp::BoxCollider>()) {
      const pp::Vec3 s = obj->lossyScale();
      cursor.kind = pp::KeyCursor::Kind::World;
      cursor.centre = obj->position();
      // The cards lie flat, face up to the camera: their height runs along z.
      cursor.size = {box->size.x * std::abs(s.x), box->size.y * std::abs(s.y)};
    }
  }
  if (cursor.kind != pp::KeyCursor::Kind::None) pp::E().SetKeyCursor(cursor);
}

std::string KeyboardPlay::FocusName() const {
  if (!shown_) return "";
  if (mode_ == Mode::Board && !focus_)
    return cellX_ > 0 ? "cell " + std::to_string(cellX_) + " " + std::to_string(cellY_) : "";
  const pp::GameObject* obj = focus_.Get();
  return obj ? pp::PathOf(*obj) : "";
}

void AttachKeyboardPlay(pp::World& world) {
  world.CreateObject("KeyboardPlay").AddComponent<KeyboardPlay>();
}
