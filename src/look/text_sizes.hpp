// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Text sizes the scenes share, in pixels on a screen 720 pixels wide (a
// scene scales them by its screen's width over 720).
#pragma once

namespace look {

// The play HUD's captions (STAGE, TILES, SCORE); the difficulty page's
// records read at the same size.
inline constexpr float kCaptionSize = 20;
// Lines of a small block of captions (the records), as a multiple of their size.
inline constexpr float kCaptionLinePitch = 1.5f;

}  // namespace look
