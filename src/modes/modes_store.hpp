// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the ways to play beside the classic run keep: the daily deal's days,
// the numbered deals, relaxed play, the statistics of the classic runs and the
// settings. It all lives in one table of its own, "modes", beside "prefs" in
// the same file, with a version row; the classic keys are never read or
// written here. A table that is not ours, newer than this game, or damaged is
// set aside in the file (renamed, every row kept) with one log line, and the
// store starts empty; the prefs table, the stored run and the records are not
// touched.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "modes/deal_date.hpp"
#include "modes/mode_launch.hpp"
#include "platform/engine.hpp"

namespace modes {

// The table and the version of its rows this game writes.
inline constexpr const char* kTable = "modes";
inline constexpr int kTableVersion = 1;

// A calendar day as a number, yyyymmdd (20270104), and back.
int DateNumber(const pp::LocalDate& date);
pp::LocalDate DateOf(int dateNumber);
// A real date of the Gregorian calendar (from 1970 to 9999); dates as text
// and day numbers are deal_date.hpp's.
bool IsDate(const pp::LocalDate& date);

// One day of the daily deal: the best of its tries.
struct DailyDay {
  bool played = false;
  bool cleared = false;
  int tries = 0;
  int bestScore = 0;        // of the best try: cleared beats not cleared, then the score
  int bestSecondsLeft = 0;  // the seconds left of that try
};

struct DailyStats {
  int daysPlayed = 0;
  int daysCleared = 0;
  int streak = 0;      // days in a row cleared up to today (or up to yesterday
                       // while today is not cleared yet)
  int bestStreak = 0;  // the longest such run ever
};

// The classic runs of one difficulty, counted beside the classic records.
struct LevelStats {
  int started = 0;
  int won = 0;
  int lost = 0;
  int bestScore = 0;
  int bestStageMs = 0;  // the fastest stage cleared, milliseconds; 0 = none yet
};

// Relaxed play of one difficulty.
struct RelaxedStats {
  int cleared = 0;
  int fastestMs = 0;  // 0 = none cleared yet
};

// The numbered deal the page offers, as last chosen or played.
struct NumberedChoice {
  int number = 1;
  int style = 0;  // tile set 0..2
  int level = 0;  // difficulty 0..2
  bool relaxed = false;
  int played = 0;  // numbered deals played in all
};

// The language setting: the device's, or one chosen.
enum class Language { kDevice = 0, kEnglish, kSimplified, kTraditional };
inline constexpr int kLanguageCount = 4;

struct Settings {
  Language language = Language::kDevice;
  bool reduceMotion = false;
};

inline constexpr int kLevels = 3;
inline constexpr int kStyles = 3;

// A view of the modes' table in a prefs store. The first view of a store
// opens the table: it creates it, checks its version and rows, and sets it
// aside when it cannot be read; later views find it open. Writes follow the
// prefs' rule: seen at once, in the file at the frame's commit.
class ModesStore {
 public:
  explicit ModesStore(pp::Prefs& prefs);
  // The store of the running engine.
  static ModesStore Current() { return ModesStore(pp::E().prefs()); }

  // ---- written at the end of a mode's stage ----------------------------------
  // A try of the daily deal of `date`: kept when it beats the day's best.
  void RecordDaily(const pp::LocalDate& date, bool cleared, int score, int secondsLeft);
  // A relaxed stage cleared in `seconds`.
  void RecordRelaxedClear(int level, float seconds);
  // A numbered deal started (timed or relaxed); the page offers it again.
  void RecordNumberedPlayed(int number, int style, int level, bool relaxed);
  // The page's choice of a numbered deal, kept without playing it.
  void SetNumberedChoice(const NumberedChoice& choice);

  // ---- the classic runs' moments ---------------------------------------------
  void RecordRunStarted(int level);
  void RecordStageWon(int level, float seconds);
  void RecordRunWon(int level, int score);
  void RecordRunLost(int level);

  // ---- settings ------------------------------------------------------------------
  void SetSettings(const Settings& settings);

  // ---- read back -----------------------------------------------------------------
  DailyDay Daily(const pp::LocalDate& date) const;
  DailyStats DailySummary(const pp::LocalDate& today) const;
  // The days from `today` back, `count` of them, today last.
  std::vector<DailyDay> DailyCalendar(const pp::LocalDate& today, int count) const;
  LevelStats Level(int level) const;
  RelaxedStats Relaxed(int level) const;
  NumberedChoice Numbered() const;
  Settings CurrentSettings() const;

 private:
  int Int(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void Set(const std::string& key, pp::PrefValue value);
  pp::Prefs& prefs_;
};

// The language setting's catalog code ("" for the device's, "en", "zh_CN",
// "zh_TW") and its stored text; a stored text of none of them is the device's.
const char* LanguageCode(Language language);
Language LanguageFromCode(std::string_view code);

}  // namespace modes
