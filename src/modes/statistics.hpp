// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The statistics page's rows, written once: the page builds a line of texts
// for each and fills them in from the store; the scripted mode dumps them.
#pragma once

#include <span>
#include <string>

#include "modes/modes_store.hpp"

namespace modes {

struct StatRow {
  enum class Kind {
    kHeading,   // a group's name, and the difficulties over the columns
    kGroup,     // a group's name alone (its rows hold one value)
    kPerLevel,  // a value for each difficulty
    kSingle,    // one value
  };
  Kind kind;
  const char* key;    // the dump's name of the row
  const char* label;  // the English text (translated where shown)
  // kPerLevel: the value at difficulty `level`; kSingle: `level` is 0.
  std::string (*value)(const ModesStore& store, int level, const pp::LocalDate& today);
};

std::span<const StatRow> StatRows();

// "61.3 s", or "–" for none.
std::string SecondsText(int ms);

}  // namespace modes
