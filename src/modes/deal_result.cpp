// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/deal_result.hpp"

#include <cmath>
#include <cstdio>

#include "modes/deal_date.hpp"
#include "platform/engine.hpp"
#include "platform/translation.hpp"

namespace modes {

namespace {

constexpr const char* kDot = " · ";

}  // namespace

std::string Thousands(int value) {
  const std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string ClockText(float seconds) {
  const int s = seconds <= 0 ? 0 : static_cast<int>(seconds);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

int TimeBonus(float secondsLeft) {
  int points = 0;
  for (float left = secondsLeft; left > 5; left -= 5) points += 100;
  return points;
}

std::string ShareLine(const DealResult& r) {
  std::string line = "Pair Path";
  line += kDot;
  if (r.mode == ModeKind::Daily) {
    line += IsoDate(r.date);
  } else {
    line += "Deal ";
    line += std::to_string(r.number);
  }
  line += kDot;
  line += LevelName(r.kind.level);
  line += kDot;
  line += SetName(r.kind.set);
  line += kDot;
  if (r.pace == Pace::Relaxed) {
    line += r.cleared ? "cleared in " : "left after ";
    line += ClockText(r.secondsTaken);
    line += " relaxed";
  } else if (r.cleared) {
    line += "cleared, ";
    line += std::to_string(r.secondsLeft);
    line += " s left";
  } else {
    line += "time up, ";
    line += std::to_string(r.tilesLeft);
    line += " tiles left";
  }
  line += kDot;
  line += Thousands(r.score);
  return line;
}

std::string DealTitle(const DealResult& r) {
  const std::string deal = r.mode == ModeKind::Daily
                               ? pp::FormatText(pp::Tr("Daily deal %s"), {IsoDate(r.date)})
                               : pp::FormatText(pp::Tr("Deal %s"), {Thousands(r.number)});
  return deal + kDot + KindText(r.kind);
}

std::string ResultText(const DealResult& r) {
  if (r.pace == Pace::Relaxed) {
    return pp::FormatText(r.cleared ? pp::Tr("Cleared in %s") : pp::Tr("Left after %s"),
                          {ClockText(r.secondsTaken)}) +
           "\n" +
           pp::FormatText(
               pp::Tr("Hints %s · reshuffles %s · undos %s"),
               {std::to_string(r.hints), std::to_string(r.reshuffles), std::to_string(r.undos)});
  }
  const std::string how =
      r.cleared
          ? pp::FormatText(pp::Tr("Cleared, %s s left"), {std::to_string(r.secondsLeft)})
          : pp::FormatText(pp::Tr("Time is up, %s tiles left"), {std::to_string(r.tilesLeft)});
  return how + "\n" + pp::FormatText(pp::Tr("Score %s"), {Thousands(r.score)});
}

}  // namespace modes
