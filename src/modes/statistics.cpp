// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/statistics.hpp"

#include <cstdio>

#include "platform/translation.hpp"

namespace modes {

namespace {

using K = StatRow::Kind;
using S = const ModesStore&;
using D = const pp::LocalDate&;

std::string N(int n) { return std::to_string(n); }

const StatRow kRows[] = {
    {K::kHeading, "classic", pp::TrId("Classic runs"), nullptr},
    {K::kPerLevel, "runs_started", pp::TrId("Runs started"),
     [](S s, int l, D) { return N(s.Level(l).started); }},
    {K::kPerLevel, "runs_won", pp::TrId("Runs won"),
     [](S s, int l, D) { return N(s.Level(l).won); }},
    {K::kPerLevel, "win_rate", pp::TrId("Win rate"),
     [](S s, int l, D) {
       const LevelStats st = s.Level(l);
       return st.started > 0 ? N(st.won * 100 / st.started) + " %" : std::string("–");
     }},
    {K::kPerLevel, "best_score", pp::TrId("Best score"),
     [](S s, int l, D) { return N(s.Level(l).bestScore); }},
    {K::kPerLevel, "best_stage_time", pp::TrId("Best stage time"),
     [](S s, int l, D) { return SecondsText(s.Level(l).bestStageMs); }},
    {K::kHeading, "relaxed", pp::TrId("Relaxed play"), nullptr},
    {K::kPerLevel, "relaxed_cleared", pp::TrId("Deals cleared"),
     [](S s, int l, D) { return N(s.Relaxed(l).cleared); }},
    {K::kPerLevel, "relaxed_fastest", pp::TrId("Fastest"),
     [](S s, int l, D) { return SecondsText(s.Relaxed(l).fastestMs); }},
    {K::kGroup, "daily", pp::TrId("Daily deal"), nullptr},
    {K::kSingle, "days_played", pp::TrId("Days played"),
     [](S s, int, D t) { return N(s.DailySummary(t).daysPlayed); }},
    {K::kSingle, "days_cleared", pp::TrId("Days cleared"),
     [](S s, int, D t) { return N(s.DailySummary(t).daysCleared); }},
    {K::kSingle, "streak", pp::TrId("Streak"),
     [](S s, int, D t) { return N(s.DailySummary(t).streak); }},
    {K::kSingle, "best_streak", pp::TrId("Best streak"),
     [](S s, int, D t) { return N(s.DailySummary(t).bestStreak); }},
};

}  // namespace

std::span<const StatRow> StatRows() { return kRows; }

std::string SecondsText(int ms) {
  if (ms <= 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace modes
