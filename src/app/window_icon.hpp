// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window's icon: the desktop icon (data/pairpath.svg) drawn at 64 x 64 as
// a PNG when the game is built.
#pragma once

namespace app {

extern const unsigned char kWindowIconPng[];
extern const int kWindowIconPngSize;

}  // namespace app
