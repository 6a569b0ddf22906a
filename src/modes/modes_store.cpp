// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/modes_store.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace modes {

namespace {

// The rows, all integers but the language:
//   version                       kTableVersion
//   daily.<yyyymmdd>.tries|cleared|score|left
//   runs.<level>.started|won|lost|best_score|best_stage_ms
//   relaxed.<level>.cleared|fastest_ms
//   numbered.number|style|level|relaxed|played
//   settings.language (text)      settings.reduce_motion
constexpr const char* kVersion = "version";
constexpr const char* kLanguage = "settings.language";
constexpr const char* kReduceMotion = "settings.reduce_motion";

constexpr int kMaxCount = 999999999;  // counts stop here rather than wrap

std::string DailyKey(const pp::LocalDate& date, const char* field) {
  return "daily." + std::to_string(DateNumber(date)) + "." + field;
}
std::string LevelKey(const char* group, int level, const char* field) {
  return std::string(group) + "." + std::to_string(level) + "." + field;
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
int ClampLevel(int level) { return Clamp(level, 0, kLevels - 1); }

std::vector<std::string> Split(std::string_view key) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.', from)) {
    parts.emplace_back(key.substr(from, dot - from));
    from = dot + 1;
  }
  parts.emplace_back(key.substr(from));
  return parts;
}

std::optional<int> Number(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // Written without leading zeros, so a key has one spelling.
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  return n;
}

bool OneOf(const std::string& field, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return field == n; });
}

// Why a row is not one this game writes; "" when it is.
std::string RowFault(const std::string& key, const pp::PrefValue& value) {
  if (key == kLanguage) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return "settings.language is no text";
    const std::string_view code = *text;
    for (int i = 0; i < kLanguageCount; ++i)
      if (code == LanguageCode(static_cast<Language>(i))) return {};
    return "settings.language is no language";
  }
  const auto* i = std::get_if<std::int32_t>(&value);
  if (!i) return key + " is no integer";
  if (*i < 0) return key + " is below 0";
  if (key == kReduceMotion) return *i <= 1 ? "" : key + " is not 0 or 1";
  const std::vector<std::string> parts = Split(key);
  const std::string& group = parts[0];
  if (group == "numbered" && parts.size() == 2) {
    const std::string& field = parts[1];
    if (field == "number")
      return *i >= kFirstDealNumber && *i <= kLastDealNumber ? "" : key + " is no deal number";
    if (field == "style" || field == "level") return *i < kLevels ? "" : key + " is out of range";
    if (field == "relaxed") return *i <= 1 ? "" : key + " is not 0 or 1";
    if (field == "played") return {};
  }
  if (group == "daily" && parts.size() == 3) {
    const std::optional<int> date = Number(parts[1]);
    if (!date || !IsDate(DateOf(*date))) return key + " names no date";
    if (parts[2] == "cleared") return *i <= 1 ? "" : key + " is not 0 or 1";
    if (OneOf(parts[2], {"tries", "score", "left"})) return {};
  }
  if ((group == "runs" || group == "relaxed") && parts.size() == 3) {
    const std::optional<int> level = Number(parts[1]);
    if (!level || *level >= kLevels) return key + " names no difficulty";
    if (group == "runs" &&
        OneOf(parts[2], {"started", "won", "lost", "best_score", "best_stage_ms"}))
      return {};
    if (group == "relaxed" && OneOf(parts[2], {"cleared", "fastest_ms"})) return {};
  }
  return key + " is no row of this game";
}

// Why the table as read cannot be used; "" when it can. `newer` tells a
// table of a later game from a damaged one.
std::string TableFault(const pp::Prefs::Rows& rows, bool& newer) {
  newer = false;
  if (rows.empty()) return {};
  auto version = rows.find(kVersion);
  if (version == rows.end()) return "it has no version";
  const auto* v = std::get_if<std::int32_t>(&version->second);
  if (!v || *v < 1) return "its version is not one";
  if (*v > kTableVersion) {
    newer = true;
    return "its version " + std::to_string(*v) + " is newer than this game's " +
           std::to_string(kTableVersion);
  }
  for (const auto& [key, value] : rows) {
    if (key == kVersion) continue;
    if (std::string fault = RowFault(key, value); !fault.empty()) return fault;
  }
  return {};
}

void SetAside(pp::Prefs& prefs, const std::string& why) {
  std::string error;
  const std::string aside = prefs.SetTableAside(kTable, error);
  if (aside.empty())
    pp::LogError("modes: the table " + std::string(kTable) + " cannot be used (" + why +
                 ") nor set aside (" + error + "); nothing of the modes is saved");
  else
    pp::LogError("modes: the table " + std::string(kTable) + " cannot be used (" + why +
                 "); set it aside as " + aside + " and started it empty");
}

// The first view of a store: open, check, set aside, mark the version.
void Open(pp::Prefs& prefs) {
  if (prefs.TableOpened(kTable)) return;
  if (prefs.OpenTable(kTable) == pp::Prefs::TableOpen::kNotOurs) {
    SetAside(prefs, "its columns are not the game's");
  } else {
    bool newer = false;
    if (std::string fault = TableFault(prefs.TableRows(kTable), newer); !fault.empty())
      SetAside(prefs, fault);
  }
  // Migrating from an older version goes here, row by row, before the
  // version is raised; version 1 is the first. The version row is written
  // with the first row (Set), so a game that only reads changes no file.
}

}  // namespace

int DateNumber(const pp::LocalDate& date) {
  return date.year * 10000 + date.month * 100 + date.day;
}

pp::LocalDate DateOf(int n) { return {n / 10000, n / 100 % 100, n % 100}; }

bool IsDate(const pp::LocalDate& date) {
  if (date.year < 1970 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
    return false;
  const pp::LocalDate back = DateOfDay(DayNumber(date));
  return back.year == date.year && back.month == date.month && back.day == date.day;
}

const char* LanguageCode(Language language) {
  switch (language) {
    case Language::kEnglish:
      return "en";
    case Language::kSimplified:
      return "zh_CN";
    case Language::kTraditional:
      return "zh_TW";
    case Language::kDevice:
      break;
  }
  return "";
}

Language LanguageFromCode(std::string_view code) {
  for (int i = 1; i < kLanguageCount; ++i)
    if (code == LanguageCode(static_cast<Language>(i))) return static_cast<Language>(i);
  return Language::kDevice;
}

ModesStore::ModesStore(pp::Prefs& prefs) : prefs_(prefs) { Open(prefs_); }

int ModesStore::Int(const std::string& key) const {
  const pp::Prefs::Rows& rows = prefs_.TableRows(kTable);
  auto it = rows.find(key);
  if (it == rows.end()) return 0;
  const auto* i = std::get_if<std::int32_t>(&it->second);
  return i ? *i : 0;
}

void ModesStore::Set(const std::string& key, pp::PrefValue value) {
  if (!prefs_.TableRows(kTable).contains(kVersion))
    prefs_.SetTableValue(kTable, kVersion, std::int32_t{kTableVersion});
  prefs_.SetTableValue(kTable, key, std::move(value));
}

void ModesStore::SetInt(const std::string& key, int value) { Set(key, std::int32_t{value}); }

void ModesStore::RecordDaily(const pp::LocalDate& date, bool cleared, int score, int secondsLeft) {
  if (!IsDate(date)) return;
  score = std::max(0, score);
  secondsLeft = std::max(0, secondsLeft);
  SetInt(DailyKey(date, "tries"), std::min(kMaxCount, Int(DailyKey(date, "tries")) + 1));
  const DailyDay best = Daily(date);
  const bool better = best.tries == 0 || (cleared && !best.cleared) ||
                      (cleared == best.cleared && score > best.bestScore);
  if (!better && best.played) return;
  SetInt(DailyKey(date, "cleared"), cleared ? 1 : 0);
  SetInt(DailyKey(date, "score"), score);
  SetInt(DailyKey(date, "left"), secondsLeft);
}

void ModesStore::RecordRelaxedClear(int level, float seconds) {
  level = ClampLevel(level);
  SetInt(LevelKey("relaxed", level, "cleared"),
         std::min(kMaxCount, Int(LevelKey("relaxed", level, "cleared")) + 1));
  const int ms = static_cast<int>(std::lround(std::clamp(seconds, 0.001f, 86400.0f) * 1000.0f));
  const int fastest = Int(LevelKey("relaxed", level, "fastest_ms"));
  if (fastest == 0 || ms < fastest) SetInt(LevelKey("relaxed", level, "fastest_ms"), ms);
}

void ModesStore::RecordNumberedPlayed(int number, int style, int level, bool relaxed) {
  NumberedChoice choice{number, style, level, relaxed, Numbered().played};
  choice.played = std::min(kMaxCount, choice.played + 1);
  SetNumberedChoice(choice);
}

void ModesStore::SetNumberedChoice(const NumberedChoice& choice) {
  SetInt("numbered.number", Clamp(choice.number, kFirstDealNumber, kLastDealNumber));
  SetInt("numbered.style", Clamp(choice.style, 0, kStyles - 1));
  SetInt("numbered.level", ClampLevel(choice.level));
  SetInt("numbered.relaxed", choice.relaxed ? 1 : 0);
  SetInt("numbered.played", Clamp(choice.played, 0, kMaxCount));
}

void ModesStore::RecordRunStarted(int level) {
  const std::string key = LevelKey("runs", ClampLevel(level), "started");
  SetInt(key, std::min(kMaxCount, Int(key) + 1));
}

void ModesStore::RecordStageWon(int level, float seconds) {
  const std::string key = LevelKey("runs", ClampLevel(level), "best_stage_ms");
  const int ms = static_cast<int>(std::lround(std::clamp(seconds, 0.001f, 86400.0f) * 1000.0f));
  if (Int(key) == 0 || ms < Int(key)) SetInt(key, ms);
}

void ModesStore::RecordRunWon(int level, int score) {
  level = ClampLevel(level);
  const std::string won = LevelKey("runs", level, "won");
  SetInt(won, std::min(kMaxCount, Int(won) + 1));
  const std::string best = LevelKey("runs", level, "best_score");
  if (score > Int(best)) SetInt(best, score);
}

void ModesStore::RecordRunLost(int level) {
  const std::string key = LevelKey("runs", ClampLevel(level), "lost");
  SetInt(key, std::min(kMaxCount, Int(key) + 1));
}

void ModesStore::SetSettings(const Settings& settings) {
  Set(kLanguage, std::string(LanguageCode(settings.language)));
  SetInt(kReduceMotion, settings.reduceMotion ? 1 : 0);
}

DailyDay ModesStore::Daily(const pp::LocalDate& date) const {
  DailyDay day;
  if (!IsDate(date)) return day;
  day.tries = Int(DailyKey(date, "tries"));
  day.played = day.tries > 0;
  day.cleared = Int(DailyKey(date, "cleared")) == 1;
  day.bestScore = Int(DailyKey(date, "score"));
  day.bestSecondsLeft = Int(DailyKey(date, "left"));
  return day;
}

DailyStats ModesStore::DailySummary(const pp::LocalDate& today) const {
  DailyStats stats;
  std::vector<int> cleared;  // days since the epoch, in order (the keys sort by date)
  for (const auto& [key, value] : prefs_.TableRows(kTable)) {
    const std::vector<std::string> parts = Split(key);
    if (parts.size() != 3 || parts[0] != "daily") continue;
    const std::optional<int> date = Number(parts[1]);
    const auto* i = std::get_if<std::int32_t>(&value);
    if (!date || !i) continue;
    if (parts[2] == "tries" && *i > 0) ++stats.daysPlayed;
    if (parts[2] == "cleared" && *i == 1)
      cleared.push_back(static_cast<int>(DayNumber(DateOf(*date))));
  }
  std::sort(cleared.begin(), cleared.end());
  stats.daysCleared = static_cast<int>(cleared.size());
  int run = 0;
  for (size_t i = 0; i < cleared.size(); ++i) {
    run = i > 0 && cleared[i] == cleared[i - 1] + 1 ? run + 1 : 1;
    stats.bestStreak = std::max(stats.bestStreak, run);
  }
  // Today not cleared yet keeps yesterday's streak alive until the day ends.
  const int day = static_cast<int>(DayNumber(today));
  int end = std::binary_search(cleared.begin(), cleared.end(), day) ? day : day - 1;
  while (std::binary_search(cleared.begin(), cleared.end(), end)) {
    ++stats.streak;
    --end;
  }
  return stats;
}

std::vector<DailyDay> ModesStore::DailyCalendar(const pp::LocalDate& today, int count) const {
  std::vector<DailyDay> days;
  const int last = static_cast<int>(DayNumber(today));
  for (int d = last - count + 1; d <= last; ++d) days.push_back(Daily(DateOfDay(d)));
  return days;
}

LevelStats ModesStore::Level(int level) const {
  level = ClampLevel(level);
  return {Int(LevelKey("runs", level, "started")), Int(LevelKey("runs", level, "won")),
          Int(LevelKey("runs", level, "lost")), Int(LevelKey("runs", level, "best_score")),
          Int(LevelKey("runs", level, "best_stage_ms"))};
}

RelaxedStats ModesStore::Relaxed(int level) const {
  level = ClampLevel(level);
  return {Int(LevelKey("relaxed", level, "cleared")),
          Int(LevelKey("relaxed", level, "fastest_ms"))};
}

NumberedChoice ModesStore::Numbered() const {
  NumberedChoice choice;
  if (const int n = Int("numbered.number"); n >= kFirstDealNumber) choice.number = n;
  choice.style = Int("numbered.style");
  choice.level = Int("numbered.level");
  choice.relaxed = Int("numbered.relaxed") == 1;
  choice.played = Int("numbered.played");
  return choice;
}

Settings ModesStore::CurrentSettings() const {
  Settings settings;
  const pp::Prefs::Rows& rows = prefs_.TableRows(kTable);
  if (auto it = rows.find(kLanguage); it != rows.end())
    if (const auto* code = std::get_if<std::string>(&it->second))
      settings.language = LanguageFromCode(*code);
  settings.reduceMotion = Int(kReduceMotion) == 1;
  return settings;
}

}  // namespace modes
