// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// How a page starts the ways to play beside the classic run: today's daily
// deal, a numbered deal at a tile set and difficulty (timed or relaxed), and
// relaxed play; and what today's deal is. Each start loads the deal scene;
// the classic run's state is set aside first and given back when the player
// leaves it, so nothing of a classic run (stored or in play) changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine.hpp"
#include "state/tile_sets.hpp"

namespace modes {

inline constexpr int kFirstDealNumber = 1;
inline constexpr int kLastDealNumber = 999999;

// Timed: one stage with the difficulty's clock counting down. Relaxed: no
// countdown, hints and reshuffles without limit, undo, redo and restart.
enum class Pace { Timed, Relaxed };

// What a deal is dealt at. `level` is the game's difficulty: 0 easy,
// 1 medium, 2 hard.
struct DealKind {
  tile_sets::TileSet set = tile_sets::TileSet::Mahjong;
  int level = 0;
  friend bool operator==(const DealKind&, const DealKind&) = default;
};

// The deal of a calendar day: its tile set and difficulty come from the date
// alone, the same for every player.
struct DailyDeal {
  pp::LocalDate date;
  DealKind kind;
};
DailyDeal DailyDealOf(pp::LocalDate date);

// The date the daily deal goes by: the player's local date, unless the
// command line or a script set one (SetDealDate).
pp::LocalDate DealDate();
// Today's deal: DailyDealOf(DealDate()).
inline DailyDeal TodaysDeal() { return DailyDealOf(DealDate()); }

// Starting. A number outside 1..999,999 or a level outside 0..2 is logged
// and nothing starts.
void StartDailyDeal();
void StartNumberedDeal(int number, DealKind kind, Pace pace);
// Relaxed play of a deal whose number is drawn at random.
void StartRelaxed(DealKind kind);

// A start asked for before the game runs (the command line's --deal and
// --daily): it runs once, as the menu first opens, so leaving the deal leads
// to the menu as usual. MenuOpened is the menu scene's call.
void StartWhenMenuOpens(std::function<void()> start);
void MenuOpened();

// What leaving a deal (its Home buttons) does once the
// classic state is given back: by default the menu is loaded. A page that
// started the deal may reopen itself instead.
void SetLeaveHandler(std::function<void()> leave);

// Names for texts and the share line: "Easy", "Medium", "Hard"; "Mahjong",
// "Animal", "Summer" (English; translate with pp::Tr where shown).
const char* LevelName(int level);
const char* SetName(tile_sets::TileSet set);
// The reverse, for the command line and scripts, in any case: "medium" -> 1,
// "animal" -> Animal; false for another word.
bool LevelOfName(std::string_view name, int& level);
bool SetOfName(std::string_view name, tile_sets::TileSet& set);

}  // namespace modes
