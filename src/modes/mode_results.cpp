// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/mode_results.hpp"

namespace modes {

// The store lands beside these modes; until then the result goes to the log
// line the controller writes.
void ReportResult(const DealResult&) {}

}  // namespace modes
