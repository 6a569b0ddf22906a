// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The whole game by keyboard. One KeyboardPlay sits in each scene and gives
// the keys of the frame a meaning there:
//   menu:    arrows or Tab/Shift+Tab move the focus between the buttons shown,
//            Enter/Space press the focused one, F1 opens the help picture,
//            Enter/Space close it (as a tap does); Escape, the back key, is the
//            menu's own (it quits from every page)
//   stage:   arrows move a cursor over the board's cells, Enter/Space press the
//            cell, H, R and P press hint, reshuffle and pause/resume; Escape does
//            nothing there (nothing in a stage reads the back key);
//            Tab/Shift+Tab go from the board to the HUD's buttons and back, where
//            Left/Right move between the buttons, Up returns to the board
//   dialogs: the focus moves between the dialog's buttons, or the bonus cards
//            while one may be turned (there the first key acts, and Enter
//            before the cards take a choice turns the card once they do); the
//            stage-won dialog gives the focus to nothing until Next shows, so
//            no key can go Home and lose the prize
// A press goes through the same path as a tap or click (the next frame), so
// every guard of the game holds. The focused button, card or cell is framed by
// the engine's keyboard cursor; a press of the pointer hides it until the next key.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.hpp"

class KeyboardPlay : public pp::Behaviour {
 public:
  // Once per frame: reads the keys, moves the focus, presses, shows the cursor.
  void Update() override;

  // What has the focus, for the scripted mode: a button's or card's path,
  // "cell X Y" on the board, or "" while no cursor is shown.
  std::string FocusName() const;

 private:
  // What the focus can go to now.
  // Wait: the stage-won dialog before Next shows; no key does anything.
  enum class Mode { None, Buttons, Cards, Board, Help, Wait };
  struct Target {
    pp::ObjectRef object;
    pp::Vec2 centre{0, 0};  // screen pixels, y upward
  };
  Mode CurrentMode(std::vector<Target>& targets) const;
  static pp::ObjectRef FirstChoice(const std::vector<Target>& targets);
  static pp::ObjectRef Nearest(const std::vector<Target>& targets, pp::Vec2 to);
  void MoveAmong(const std::vector<Target>& targets, pp::Key key);
  void PressFocused(const std::vector<Target>& targets);
  void MoveOnBoard(pp::Key key);
  void ShowCursor(Mode mode);
  void PressScreenPoint(pp::Vec2 yUp);
  void OnStageKey(pp::Key key, const std::vector<Target>& hud);
  // Tab/Shift+Tab between the board and the HUD's buttons, and the keys
  // while a button has the focus; false when the key is the board's.
  bool MoveOnHud(pp::Key key, const std::vector<Target>& hud);

  bool shown_ = false;         // a cursor is shown (from the first key on)
  pp::ObjectRef focus_;        // the focused button or card (in a stage: none = the board)
  pp::Vec2 focusAt_{0, 0};     // where it is on the screen
  bool autoFocus_ = false;     // given by a new screen, not moved by a key yet
  int cellX_ = 0, cellY_ = 0;  // the board cursor's cell; 0 = not placed yet
  bool ownPress_ = false;      // the coming press is this behaviour's own
  bool pendingCard_ = false;   // Enter on a card, waiting for the cards to take it
  Mode mode_ = Mode::None;
};
