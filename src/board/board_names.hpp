// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Names and paths the board defines (objects, templates, messages, log
// texts), declared once and used through these names. The tile sets' material
// folders are rows of state/tile_sets.hpp.
#pragma once

#include <string_view>

#include "state/shared_names.hpp"

namespace board_names {
inline constexpr std::string_view kMjMast = "MjMast";
inline constexpr std::string_view kTileTemplate = "Mjbox/MjboxBase";
inline constexpr std::string_view kMaskTemplate = "MjBox/MjboxMask";
inline constexpr std::string_view kHintTemplate = "MjBox/MjboxHint";
inline constexpr std::string_view kMatchEffect = "Particles/BSel_skillAttack";
inline constexpr std::string_view kMask0 = "MJMask0";
inline constexpr std::string_view kMask1 = "MJMask1";
// A wrong second tile: both tiles flash red under one of these for a moment.
inline constexpr std::string_view kMismatchFlash = "MJMismatch";
inline constexpr std::string_view kTilePrefix = "MJ:";
// Messages between the board and its link line (the ones the board takes
// from the play controller are in state/shared_names.hpp).
inline constexpr std::string_view kSetLine[4] = {"SetLine0", "SetLine1", "SetLine2", "SetLine3"};
inline constexpr std::string_view kStartLine = "StartLine";
// The link line's objects.
inline constexpr std::string_view kDrawLine[4] = {"DrawLine0", "DrawLine1", "DrawLine2",
                                                  "DrawLine3"};
// Log texts.
inline constexpr std::string_view kLogNoMaterial = "Error ChangeMaterials！";
inline constexpr std::string_view kLogRotateBack = "UpdateRotateToBackGround ";
}  // namespace board_names
