// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A display that goes away (the X server stops, the session ends) ends the
// game in the middle of a library call: Xlib's own handler prints "X
// connection to :N broken" and exits at once. The game instead stores what it
// holds first, as closing the window would.
#pragma once

#include <functional>

namespace pp::sdl {

// When SDL runs on X11, `onLoss` runs once the connection to the X server is
// lost, and the process then exits with the status it returns. Elsewhere
// nothing happens.
void WatchDisplayLoss(std::function<int()> onLoss);

}  // namespace pp::sdl
