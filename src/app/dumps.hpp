// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the scripted mode's dumps and cell taps know of each part of the game.
// Each part fills its own file (dump_board.cpp, dump_play.cpp, dump_menu.cpp);
// dump_state.cpp holds the class-level fields and the object list.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

// Adds the live instance fields of the board (and its link line) to `state`
// when the scene has a board. Keys are "Class.Field".
void DumpBoardFields(nlohmann::json& state);
// `dump board`: null when the scene has no board.
nlohmann::json DumpBoard();
// `tap-cell X Y`: the screen point (pixels, y upward) where cell (x, y) is seen
// through the main camera; false when there is no board or camera.
bool CellScreenPoint(int x, int y, pp::Vec2& out);

// The play controller's live fields, when the scene has one.
void DumpPlayFields(nlohmann::json& state);
// The deal scene's controller's live fields ("DealPlay.*"), when it has one.
void DumpDealFields(nlohmann::json& state);
// `dump deal`: the date the deals go by, today's deal, the deal in play and
// its end, the last text copied.
nlohmann::json DumpDeal(pp::Engine& engine);
// MenuScript's, StartScript's and BonusScript's live fields.
void DumpMenuFields(nlohmann::json& state);
// `dump modes`: the page beside the classic game (null outside it), its
// settings, the numbered deal offered, the daily deal and the statistics.
nlohmann::json DumpModes();
// `dump ads`: the advert service's calls and events since the previous one.
nlohmann::json DumpAds();

// `dump state`: every class-level field as "Class.Field", "scene", "time",
// "frame", then the live fields of the three parts above. Without `arrays`
// the grids and lists are left out (`until` checks a field every frame).
nlohmann::json DumpState(pp::Engine& engine, bool arrays = true);
// The class-level fields alone, as `dump state` gives them ("Class.Field").
nlohmann::json DumpSharedState(bool arrays = true);
// `dump objects`: every live object whose path starts with `pathPrefix`.
nlohmann::json DumpObjects(pp::Engine& engine, std::string_view pathPrefix);

// ---- helpers for the dumps ------------------------------------------------
// A float as the shortest decimal that reads back as it (0.1f prints 0.1,
// not 0.10000000149011612).
nlohmann::json DumpFloat(float value);
// A position or Euler angles as [x, y, z].
nlohmann::json DumpVec3(pp::Vec3 value);
// An object handle as the object's name, null when empty or destroyed.
nlohmann::json DumpRef(const pp::ObjectRef& ref);
