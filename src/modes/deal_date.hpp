// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The calendar date the daily deal goes by, and dates as text. The engine
// gives the local date (the browser's in the web build); the command line
// (--date) and scripts ("date" command) may set another, so tests can play
// any day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.hpp"

namespace modes {

// Sets the date the deals go by; nullopt goes back to the local date.
void SetDealDate(std::optional<pp::LocalDate> date);
// True when a date was set (not the local date).
bool DealDateIsSet();

// "2027-01-04".
std::string IsoDate(pp::LocalDate date);
// "YYYY-MM-DD" with a real day of the Gregorian calendar (years 1..9999).
std::optional<pp::LocalDate> ParseIsoDate(std::string_view text);
// Days since 1970-01-01 (negative before); for streaks and the day after.
long DayNumber(pp::LocalDate date);
pp::LocalDate DateOfDay(long dayNumber);

}  // namespace modes
