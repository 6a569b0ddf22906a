// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deal scene's controller in `dump state`, and `dump deal`: the deal
// being played (or today's, before any), its first board and its end.
#include "app/dumps.hpp"
#include "modes/active_deal.hpp"
#include "modes/deal_date.hpp"
#include "modes/deal_play.hpp"
#include "modes/mode_names.hpp"

namespace {

const modes::DealPlay* Controller() {
  pp::GameObject* obj = pp::TheWorld().Find(modes::kDealController);
  return obj ? obj->GetComponent<modes::DealPlay>() : nullptr;
}

const char* PhaseName(modes::DealPlay::Phase phase) {
  switch (phase) {
    case modes::DealPlay::Phase::Dealing:
      return "dealing";
    case modes::DealPlay::Phase::Playing:
      return "playing";
    case modes::DealPlay::Phase::Cleared:
      return "cleared";
    default:
      return "time up";
  }
}

nlohmann::json Kind(const modes::DealKind& kind) {
  return {{"set", modes::SetName(kind.set)}, {"level", modes::LevelName(kind.level)}};
}

nlohmann::json Rows(const modes::DealBoard& b) {
  nlohmann::json rows = nlohmann::json::array();
  for (int y = 1; y <= b.rows; ++y) {
    nlohmann::json row = nlohmann::json::array();
    for (int x = 1; x <= b.columns; ++x) row.push_back(b.kind[x][y]);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void DumpDealFields(nlohmann::json& state) {
  const modes::DealPlay* d = Controller();
  if (!d) return;
  state["DealPlay.phase"] = PhaseName(d->phase());
  state["DealPlay.relaxed"] = d->relaxed();
  state["DealPlay.clock"] = DumpFloat(d->clock());
  state["DealPlay.allowance"] = DumpFloat(d->allowance());
  state["DealPlay.paused"] = d->paused();
  state["DealPlay.hintsUsed"] = d->hintsUsed();
  state["DealPlay.reshufflesUsed"] = d->reshufflesUsed();
  state["DealPlay.hintsLeft"] = d->hintsLeft();
  state["DealPlay.reshufflesLeft"] = d->reshufflesLeft();
  state["DealPlay.undos"] = d->undos();
  state["DealPlay.redos"] = d->redos();
  state["DealPlay.playsDone"] = d->history().done();
  state["DealPlay.playsUndone"] = d->history().undone();
  state["DealPlay.canUndo"] = d->CanUndo();
  state["DealPlay.canRedo"] = d->CanRedo();
}

nlohmann::json DumpDeal(pp::Engine& engine) {
  nlohmann::json out;
  const modes::DailyDeal today = modes::TodaysDeal();
  out["date"] = modes::IsoDate(today.date);
  out["dateSet"] = modes::DealDateIsSet();
  out["today"] = Kind(today.kind);
  out["todayBoard"] = Rows(modes::DailyBoard(today.date));
  out["lastCopied"] = engine.lastCopied();
  if (!modes::HasActiveDeal()) {
    out["deal"] = nullptr;
    return out;
  }
  const modes::ActiveDeal& a = modes::Active();
  nlohmann::json deal = Kind(a.kind);
  deal["mode"] = a.mode == modes::ModeKind::Daily ? "daily" : "numbered";
  deal["pace"] = a.pace == modes::Pace::Relaxed ? "relaxed" : "timed";
  deal["number"] = a.number;
  deal["date"] = modes::IsoDate(a.date);
  deal["board"] = Rows(a.board);
  if (const modes::DealPlay* d = Controller()) {
    deal["phase"] = PhaseName(d->phase());
    if (d->phase() == modes::DealPlay::Phase::Cleared ||
        d->phase() == modes::DealPlay::Phase::TimeUp) {
      const modes::DealResult& r = d->result();
      deal["result"] = {{"cleared", r.cleared},         {"score", r.score},
                        {"secondsLeft", r.secondsLeft}, {"secondsTaken", DumpFloat(r.secondsTaken)},
                        {"tilesLeft", r.tilesLeft},     {"share", modes::ShareLine(r)}};
    }
  }
  out["deal"] = deal;
  return out;
}
