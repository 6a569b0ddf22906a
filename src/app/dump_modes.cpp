// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// `dump modes`: what stands beside the classic game, as its page and the
// store hold it (the page's choice, the settings, the daily deal and the
// statistics' rows).
#include <string>

#include "app/dumps.hpp"
#include "menu/menu_script.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_launch.hpp"
#include "modes/modes_page.hpp"
#include "modes/modes_store.hpp"
#include "modes/statistics.hpp"

namespace {

using nlohmann::json;

constexpr const char* kPageNames[] = {"hub", "statistics", "settings", "about"};

json Numbered(const modes::NumberedChoice& c) {
  return {{"number", c.number},
          {"tile_set", modes::SetName(tile_sets::kAll[std::clamp(c.style, 0, 2)])},
          {"difficulty", modes::LevelName(c.level)},
          {"pace", c.relaxed ? "relaxed" : "timed"},
          {"played", c.played}};
}

json Page() {
  pp::GameObject* obj = pp::TheWorld().Find(modes::kController);
  const auto* page = obj ? obj->GetComponent<modes::ModesPage>() : nullptr;
  if (!page) return nullptr;
  json out = Numbered(page->Choice);
  out.erase("played");
  out["page"] = kPageNames[std::clamp(page->PageIdx, 0, 3)];
  return out;
}

json Daily(const modes::ModesStore& store) {
  const modes::DailyDeal deal = modes::TodaysDeal();
  const modes::DailyDay day = store.Daily(deal.date);
  const modes::DailyStats stats = store.DailySummary(deal.date);
  // The calendar as the statistics page shows it, oldest first: C cleared,
  // P played, . not played.
  std::string calendar;
  for (const modes::DailyDay& d : store.DailyCalendar(deal.date, modes::kCalendarDays))
    calendar += d.cleared ? 'C' : d.played ? 'P' : '.';
  return {{"date", modes::IsoDate(deal.date)},
          {"difficulty", modes::LevelName(deal.kind.level)},
          {"tile_set", modes::SetName(deal.kind.set)},
          {"played", day.played},
          {"cleared", day.cleared},
          {"tries", day.tries},
          {"best_score", day.bestScore},
          {"best_seconds_left", day.bestSecondsLeft},
          {"streak", stats.streak},
          {"best_streak", stats.bestStreak},
          {"last_30_days", calendar}};
}

json Statistics(const modes::ModesStore& store) {
  json out = json::object();
  const pp::LocalDate today = modes::DealDate();
  for (const modes::StatRow& row : modes::StatRows()) {
    if (row.kind == modes::StatRow::Kind::kPerLevel) {
      json values = json::array();
      for (int level = 0; level < modes::kLevels; ++level)
        values.push_back(row.value(store, level, today));
      out[row.key] = values;
    } else if (row.kind == modes::StatRow::Kind::kSingle) {
      out[row.key] = row.value(store, 0, today);
    }
  }
  return out;
}

}  // namespace

json DumpModes() {
  const modes::ModesStore store = modes::ModesStore::Current();
  const modes::Settings settings = store.CurrentSettings();
  return {{"page", Page()},
          {"settings",
           {{"language", settings.language == modes::Language::kDevice
                             ? "device"
                             : modes::LanguageCode(settings.language)},
            {"catalog", pp::E().translations().chosen()},
            {"sound", MenuScriptState::SelSoundFlag},
            {"reduce_motion", settings.reduceMotion}}},
          {"numbered", Numbered(store.Numbered())},
          {"daily", Daily(store)},
          {"statistics", Statistics(store)}};
}
