// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What only the browser needs around the sdl backend: the browser owns the
// frame loop (the game hands it one frame at a time), the prefs store's folder
// lives in the page's persistent storage and is copied there after every
// commit that wrote something, and the page's life reaches the game: hidden
// pauses it as focus loss does, closed runs the quit hooks, the back gesture
// is the back key.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine.hpp"

namespace pp::web {

// The folder the page mounts its persistent storage at, before the game starts.
inline constexpr const char* kDataDir = "/data";

// False when the browser refused persistent storage (a private mode): the game
// runs, and nothing it stores outlives the page.
bool StorageAvailable();

// Hands the frame loop to the browser and returns at once, leaving `engine`
// (which must outlive the page: main's frame is never left) to run a frame per
// display refresh until the game quits.
void RunMainLoop(Engine& engine);

// For the browser test only: a page loaded with #test may run one command of
// the scripted mode at a time; the hook returns what the command printed.
bool TestPage();
using ScriptHook = std::function<std::string(std::string_view line)>;
void SetScriptHook(ScriptHook hook);

}  // namespace pp::web
