// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The look of the page beside the classic game ("Modes"): its pictures'
// names, its colours, and where its rows stand, as fractions of the screen
// (y from the top, so a row's place reads as on the screen).
#pragma once

#include "platform/math.hpp"

namespace look::modes {

// Pictures.
inline constexpr char kButtonModes[] = "button_modes";  // the menu's round entry
inline constexpr char kButton[] = "modes_button";       // a page's pill button
inline constexpr char kButtonPlay[] = "modes_button_play";
inline constexpr char kButtonBack[] = "modes_button_back";
inline constexpr char kPanel[] = "modes_panel";  // a card behind a group of rows
inline constexpr char kChip[] = "modes_chip";    // a calendar day, tinted

// Colours.
inline constexpr pp::Color kTitle{0.55f, 0.2f, 0.05f, 1};
inline constexpr pp::Color kInk{0.27f, 0.17f, 0.09f, 1};
inline constexpr pp::Color kSoftInk{0.45f, 0.32f, 0.2f, 1};
inline constexpr pp::Color kLabel{1, 1, 1, 1};
// A choice on show (the language chosen, a switch that is on) and one not.
inline constexpr pp::Color kChosen{1, 1, 1, 1};
inline constexpr pp::Color kNotChosen{0.62f, 0.62f, 0.66f, 1};
// The calendar's days.
inline constexpr pp::Color kDayCleared{0.36f, 0.72f, 0.36f, 1};
inline constexpr pp::Color kDayPlayed{0.93f, 0.6f, 0.2f, 1};
inline constexpr pp::Color kDayNone{0.82f, 0.78f, 0.72f, 1};

// Sizes, against the screen's height (h) or width (w).
inline constexpr float kTitleSize = 0.045f;  // h: the page's title
inline constexpr float kTextSize = 0.026f;   // h: a line of text
inline constexpr float kSmallSize = 0.021f;  // h: a table's cell, the About lines
inline constexpr float kButtonH = 0.058f;    // h: a pill button
inline constexpr float kWideW = 0.62f;       // w: a button alone in its row
inline constexpr float kThirdW = 0.3f;       // w: one of three in a row
inline constexpr float kHalfW = 0.44f;       // w: one of two
inline constexpr float kStepW = 0.11f;       // w: a digit's stepper
inline constexpr float kStepH = 0.042f;      // h
inline constexpr float kDigitSize = 0.05f;   // h: a digit of the deal's number
inline constexpr float kChipW = 0.12f;       // w: a calendar day
inline constexpr float kChipH = 0.042f;      // h
inline constexpr float kEntrySide = 0.12f;   // w (or 0.08 h): the menu's round entry

// Rows, y from the top.
inline constexpr float kTitleY = 0.055f;
inline constexpr float kBackY = 0.94f;
// The hub.
inline constexpr float kDailyPanelTop = 0.095f, kDailyPanelBottom = 0.35f;
inline constexpr float kDailyTitleY = 0.125f, kDailyKindY = 0.165f, kDailyStatusY = 0.205f;
inline constexpr float kDailyStreakY = 0.245f, kDailyPlayY = 0.305f;
inline constexpr float kNumberPanelTop = 0.37f, kNumberPanelBottom = 0.745f;
inline constexpr float kNumberTitleY = 0.4f, kDigitUpY = 0.45f, kDigitY = 0.505f;
inline constexpr float kDigitDownY = 0.56f, kNumberOptionsY = 0.625f, kNumberPlayY = 0.695f;
inline constexpr float kRelaxedY = 0.79f, kPagesY = 0.865f;
// Statistics.
inline constexpr float kStatFirstY = 0.1f, kStatStep = 0.034f;
inline constexpr float kCalendarTop = 0.62f;
inline constexpr float kLegendY = 0.885f;
// Settings.
inline constexpr float kLanguageTitleY = 0.13f, kLanguageRow0Y = 0.19f, kLanguageRow1Y = 0.26f;
inline constexpr float kSoundTitleY = 0.35f, kSoundY = 0.41f;
inline constexpr float kMotionTitleY = 0.5f, kMotionNoteY = 0.545f, kMotionY = 0.6f;
// About.
inline constexpr float kAboutY = 0.45f;

}  // namespace look::modes
