// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The words of the help picture, also printed by --help: the rules and the
// keys. Each is a message id, drawn translated; a "\n" in a text (or in its
// translation) starts a new line.
#pragma once

#include "platform/translation.hpp"

namespace look {

inline constexpr const char* kHelpTitle = pp::TrId("How to play");
inline constexpr const char* kHelpRules[] = {
    pp::TrId("Tap two tiles of the same kind:\nthey go when a path of at most three\n"
             "straight lines (two turns) joins them\nthrough empty cells, even around the board."),
    pp::TrId("Clear the board before the time runs out.\nQuick pairs score more and win time "
             "back.\nHints and reshuffles cost five seconds."),
};
inline constexpr const char* kHelpKeysTitle = pp::TrId("Keys");
inline constexpr const char* kHelpFoot = pp::TrId("Tap anywhere to close");

// The keys and what they do in the window.
struct KeyHelp {
  const char* keys;
  const char* action;
};
inline constexpr KeyHelp kKeyHelp[] = {
    {pp::TrId("Arrows, Tab"), pp::TrId("move between buttons, cards and tiles")},
    {pp::TrId("Enter, Space"), pp::TrId("press what is framed")},
    {"H  R  P", pp::TrId("hint, reshuffle, pause or resume")},
    {"F1", pp::TrId("this help (in the menu)")},
    {"Esc", pp::TrId("quit (in the menu)")},
};

}  // namespace look
