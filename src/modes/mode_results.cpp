// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/mode_results.hpp"

#include "modes/modes_store.hpp"

namespace modes {

void ReportResult(const DealResult& r) {
  ModesStore store = ModesStore::Current();
  if (r.mode == ModeKind::Daily)
    store.RecordDaily(r.date, r.cleared, r.score, r.secondsLeft);
  else if (r.pace == Pace::Relaxed && r.cleared)
    store.RecordRelaxedClear(r.kind.level, r.secondsTaken);
}

void ReportStarted(const ActiveDeal& deal) {
  if (deal.mode != ModeKind::Numbered) return;
  ModesStore::Current().RecordNumberedPlayed(deal.number, SetIndex(deal.kind.set), deal.kind.level,
                                             deal.pace == Pace::Relaxed);
}

}  // namespace modes
