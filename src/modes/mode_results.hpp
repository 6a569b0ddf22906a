// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Where the end of a deal is reported: the modes' store (the daily deal's
// day, relaxed clears, numbered deals played).
#pragma once

#include "modes/deal_result.hpp"

namespace modes {

void ReportResult(const DealResult& result);
// A numbered deal started (the page offers it again).
void ReportStarted(const ActiveDeal& deal);

}  // namespace modes
