// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Names of the deal scene, shared by its builder (modes/deal_scene.cpp,
// registered by scenes/), its controller, the keyboard glue, the dumps and
// the tests.
#pragma once

#include "platform/scene_path.hpp"

namespace modes {

// The scene of a daily, numbered or relaxed deal.
inline constexpr const char* kDealScene = "Deal";
// The object carrying the controller DealPlay.
inline constexpr const char* kDealController = "DealController";

// The HUD: a top band with the deal's name, tiles, score and clock; a
// bottom band of buttons.
inline constexpr pp::ScenePath kHud{"DealHud"};
inline constexpr pp::ScenePath kHudCanvas = kHud / "Canvas";
inline constexpr pp::ScenePath kTextTitle = kHudCanvas / "TextTitle";
inline constexpr pp::ScenePath kTextTiles = kHudCanvas / "TextTiles";
inline constexpr pp::ScenePath kTextScore = kHudCanvas / "TextScore";
inline constexpr pp::ScenePath kTextClock = kHudCanvas / "TextClock";
inline constexpr pp::ScenePath kTextCounts = kHudCanvas / "TextCounts";
inline constexpr pp::ScenePath kPbHome = kHudCanvas / "pb_home";
inline constexpr pp::ScenePath kPbHint = kHudCanvas / "pb_hint";
inline constexpr pp::ScenePath kPbReshuffle = kHudCanvas / "pb_reshuffle";
inline constexpr pp::ScenePath kPbPause = kHudCanvas / "pb_pause";
inline constexpr pp::ScenePath kPbUndo = kHudCanvas / "pb_undo";
inline constexpr pp::ScenePath kPbRedo = kHudCanvas / "pb_redo";
inline constexpr pp::ScenePath kPbRestart = kHudCanvas / "pb_restart";

// The end panel, shown when the stage ends (cleared or time up).
inline constexpr pp::ScenePath kEnd{"DealEnd"};
inline constexpr pp::ScenePath kEndCanvas = kEnd / "Canvas";
inline constexpr pp::ScenePath kEndPanel = kEndCanvas / "Panel";
inline constexpr pp::ScenePath kEndTitle = kEndCanvas / "Title";
inline constexpr pp::ScenePath kEndDeal = kEndCanvas / "Deal";
inline constexpr pp::ScenePath kEndResult = kEndCanvas / "Result";
inline constexpr pp::ScenePath kEndShared = kEndCanvas / "Shared";
inline constexpr pp::ScenePath kEndPbShare = kEndCanvas / "PbShare";
inline constexpr pp::ScenePath kEndPbNext = kEndCanvas / "PbNextDeal";
inline constexpr pp::ScenePath kEndPbAgain = kEndCanvas / "PbAgain";
inline constexpr pp::ScenePath kEndPbHome = kEndCanvas / "PbHome";

}  // namespace modes
