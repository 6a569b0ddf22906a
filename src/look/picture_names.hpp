// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The names of the game's pictures: the scenes ask for them, the look's
// table binds each to its painter. The tile sets' own pictures (buttons,
// backs, a stage background) are named in their rows of state/tile_sets.hpp.
#pragma once

namespace look::pic {

inline constexpr char kMenuBackground[] = "menu_background";
inline constexpr char kHelp[] = "help";
inline constexpr char kButtonContinue[] = "button_continue";
inline constexpr char kButtonHelp[] = "button_help";
inline constexpr char kButtonEasy[] = "button_easy";
inline constexpr char kButtonMedium[] = "button_medium";
inline constexpr char kButtonHard[] = "button_hard";
inline constexpr char kButtonSoundOn[] = "button_sound_on";
inline constexpr char kButtonSoundOff[] = "button_sound_off";
inline constexpr char kHudTop[] = "hud_top";
inline constexpr char kHudBottom[] = "hud_bottom";
inline constexpr char kBarTrack[] = "bar_track";
inline constexpr char kBar[] = "bar";
inline constexpr char kMarkerRun[] = "marker_run";
inline constexpr char kMarkerHurry[] = "marker_hurry";
inline constexpr char kMarkerPause[] = "marker_pause";
inline constexpr char kClock[] = "clock";
inline constexpr char kCounterBadge[] = "counter_badge";
inline constexpr char kButtonHint[] = "button_hint";
inline constexpr char kButtonReshuffle[] = "button_reshuffle";
inline constexpr char kButtonPause[] = "button_pause";
inline constexpr char kButtonStart[] = "button_start";
inline constexpr char kButtonHome[] = "button_home";
inline constexpr char kDialogStageWon[] = "dialog_stage_won";
inline constexpr char kDialogRunWon[] = "dialog_run_won";
inline constexpr char kDialogGameOver[] = "dialog_game_over";
inline constexpr char kButtonNext[] = "button_next";
inline constexpr char kButtonAgain[] = "button_again";
inline constexpr char kTextGameover[] = "text_gameover";
inline constexpr char kTextNewRecord[] = "text_new_record";
inline constexpr char kPlayback[] = "playback";
inline constexpr char kPlayWindmill[] = "play_windmill";
inline constexpr char kPlayWindmillFan[] = "play_windmill_fan";
// The deal scene's buttons: undo, redo and restart of relaxed play, and Share.
inline constexpr char kButtonUndo[] = "button_undo";
inline constexpr char kButtonRedo[] = "button_redo";
inline constexpr char kButtonRestart[] = "button_restart";
inline constexpr char kButtonShare[] = "button_share";
// The seconds in these four names are repeated as numbers in the table, so change both together.
inline constexpr char kBonus5s[] = "bonus_5s";
inline constexpr char kBonus10s[] = "bonus_10s";
inline constexpr char kBonus15s[] = "bonus_15s";
inline constexpr char kBonus20s[] = "bonus_20s";
inline constexpr char kBonusHint[] = "bonus_hint";
inline constexpr char kBonusReshuffle[] = "bonus_reshuffle";

}  // namespace look::pic
