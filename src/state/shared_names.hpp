// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Names every part of the game shares, declared once: the three scenes, the
// board's object "Scripts" and the named messages it receives from the play
// controller (the board's and the bonus cards' handlers are registered under
// these names, the controller sends them, the dumps and tests use them).
// "Start1", "Seled…": docs/glossary.md.
#pragma once

#include <string_view>

namespace scene_names {
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kMainGame = "MainGame";
}  // namespace scene_names

namespace messages {
// The object in the play scene that carries the board, the link line and the
// bonus cards: every message below goes to it.
inline constexpr const char* kScripts = "Scripts";
// Handled by the board.
inline constexpr const char* kStart1 = "Start1";
inline constexpr const char* kStartContinue = "StartContinue";
inline constexpr const char* kSeledObject = "SeledObject";
inline constexpr const char* kSetHint = "SetHint";
inline constexpr const char* kSetReshuffle = "SetReshuffle";
// Handled by the bonus cards.
inline constexpr const char* kBonusStart1 = "BonusStart1";
inline constexpr const char* kBonusSeledObject = "BonusSeledObject";
inline constexpr const char* kHideBonusCard = "HideBonusCard";
}  // namespace messages
