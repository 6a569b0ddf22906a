// What the scripted mode's dumps and cell taps know of each part of the game.
// Each part fills its own file (dump_board.cpp, dump_play.cpp, dump_menu.cpp).
#pragma once

#include <nlohmann/json.hpp>

#include "platform/math.hpp"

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
// MenuScript's, StartScript's and BonusScript's live fields.
void DumpMenuFields(nlohmann::json& state);
// `dump ads`: the advert service's calls and events since the previous one.
nlohmann::json DumpAds();
