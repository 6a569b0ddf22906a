// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Starting and leaving a deal, and the classic state kept aside meanwhile.
#include "modes/mode_launch.hpp"

#include <optional>
#include <utility>

#include "modes/active_deal.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_names.hpp"
#include "modes/mode_results.hpp"
#include "platform/translation.hpp"
#include "state/shared_names.hpp"
#include "state/shared_state.hpp"

namespace modes {

namespace {

// Every field the deal scene's board and controller write, as the classic
// run left them: the run's and the play scene's shared fields and the size a
// continued board was stored with.
struct ClassicState {
#define PP_KEEP_FIELD(type, name, initial) type name{};
  struct Menu {
    PP_MENU_SCRIPT_FIELDS(PP_KEEP_FIELD)
  } menu;
  struct Play {
    PP_PLAY_SCRIPT_FIELDS(PP_KEEP_FIELD)
  } play;
#undef PP_KEEP_FIELD
  int continueColumns = 0, continueRows = 0;
};

ClassicState TakeClassic() {
  ClassicState s;
#define PP_TAKE_MENU(type, name, initial) s.menu.name = MenuScriptState::name;
#define PP_TAKE_PLAY(type, name, initial) s.play.name = PlayScriptState::name;
  PP_MENU_SCRIPT_FIELDS(PP_TAKE_MENU)
  PP_PLAY_SCRIPT_FIELDS(PP_TAKE_PLAY)
#undef PP_TAKE_MENU
#undef PP_TAKE_PLAY
  s.continueColumns = MakeCubeState::ContinueColumns;
  s.continueRows = MakeCubeState::ContinueRows;
  return s;
}

void GiveBack(const ClassicState& s) {
#define PP_GIVE_MENU(type, name, initial) MenuScriptState::name = s.menu.name;
#define PP_GIVE_PLAY(type, name, initial) PlayScriptState::name = s.play.name;
  PP_MENU_SCRIPT_FIELDS(PP_GIVE_MENU)
  PP_PLAY_SCRIPT_FIELDS(PP_GIVE_PLAY)
#undef PP_GIVE_MENU
#undef PP_GIVE_PLAY
  MakeCubeState::ContinueColumns = s.continueColumns;
  MakeCubeState::ContinueRows = s.continueRows;
}

struct LaunchState {
  std::optional<ClassicState> classic;  // set while a deal is in play
  std::optional<ActiveDeal> active;
  std::function<void()> leave;
  std::function<void()> first;  // the command line's start, until the menu opens
};

LaunchState& L() {
  static LaunchState state;
  return state;
}

bool ValidLevel(int level) { return level >= 0 && level <= 2; }

}  // namespace

const char* LevelName(int level) {
  switch (level) {
    case 1:
      return pp::TrId("Medium");
    case 2:
      return pp::TrId("Hard");
    default:
      return pp::TrId("Easy");
  }
}

const char* SetName(tile_sets::TileSet set) { return tile_sets::RowOf(set).name; }

namespace {

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool LevelOfName(std::string_view name, int& level) {
  for (int l = 0; l < 3; ++l)
    if (SameWord(name, LevelName(l))) return level = l, true;
  return false;
}

bool SetOfName(std::string_view name, tile_sets::TileSet& set) {
  for (tile_sets::TileSet s : tile_sets::kAll)
    if (SameWord(name, SetName(s))) return set = s, true;
  return false;
}

std::string KindText(const DealKind& kind) {
  return pp::Tr(LevelName(kind.level)) + " · " + pp::Tr(SetName(kind.set));
}

bool HasActiveDeal() { return L().active.has_value(); }
const ActiveDeal& Active() {
  static const ActiveDeal kNone;
  return L().active ? *L().active : kNone;
}

void Launch(const ActiveDeal& deal) {
  LaunchState& l = L();
  // Started from outside the deal scene (the menu, a page): what the classic
  // run left is set aside now; a deal started from a deal keeps it.
  if (!l.classic || pp::TheWorld().activeScene() != kDealScene) l.classic = TakeClassic();
  l.active = deal;
  using M = MenuScriptState;
  M::SelLevel = deal.kind.level;
  M::SelStyle = SetIndex(deal.kind.set);
  M::SelStep = 0;
  M::SelNewStep = 0;
  M::SelContinueFlag = false;
  M::CurrentScore = 0;
  M::CurrentTotalScore = 0;
  M::CurrentRunTime = 0;
  PlayScriptState::FinalFlag = final_flag::kRunning;
  PlayScriptState::ReadyRunFlag = false;
  PlayScriptState::PauseFlag = false;
  PlayScriptState::PlayAudioIndex = -1;
  MakeCubeState::ContinueColumns = deal.board.columns;
  MakeCubeState::ContinueRows = deal.board.rows;
  pp::Log("Deal " +
          std::string(deal.mode == ModeKind::Daily ? "daily " + IsoDate(deal.date)
                                                   : std::to_string(deal.number)) +
          " " + LevelName(deal.kind.level) + " " + SetName(deal.kind.set) +
          (deal.pace == Pace::Relaxed ? " relaxed" : " timed"));
  pp::TheWorld().LoadScene(kDealScene);
}

void LeaveDeal() {
  LaunchState& l = L();
  if (l.classic) GiveBack(*l.classic);
  l.classic.reset();
  if (l.leave)
    l.leave();
  else
    pp::TheWorld().LoadScene(scene_names::kMenu);
}

void StartWhenMenuOpens(std::function<void()> start) { L().first = std::move(start); }

void MenuOpened() {
  if (auto start = std::exchange(L().first, nullptr)) start();
}

void SetLeaveHandler(std::function<void()> leave) { L().leave = std::move(leave); }

void StartDailyDeal() {
  ActiveDeal deal;
  deal.mode = ModeKind::Daily;
  deal.pace = Pace::Timed;
  deal.date = DealDate();
  deal.kind = DailyKind(deal.date);
  deal.board = DailyBoard(deal.date);
  Launch(deal);
}

void StartNumberedDeal(int number, DealKind kind, Pace pace) {
  if (number < kFirstDealNumber || number > kLastDealNumber || !ValidLevel(kind.level)) {
    pp::LogError("Deal " + std::to_string(number) + " at difficulty " + std::to_string(kind.level) +
                 " is not one the game deals (1..999999, 0..2)");
    return;
  }
  ActiveDeal deal;
  deal.mode = ModeKind::Numbered;
  deal.pace = pace;
  deal.number = number;
  deal.kind = kind;
  deal.board = NumberedDeal(number, kind);
  ReportStarted(deal);
  Launch(deal);
}

void StartRelaxed(DealKind kind) {
  const int number = kFirstDealNumber + pp::RandomRange(kLastDealNumber);
  StartNumberedDeal(number, kind, Pace::Relaxed);
}

}  // namespace modes
