// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The backend with a window: SDL2 video, input and audio, the renderer that
// projects the 3D scene, the art drawn from material and sprite names, fonts,
// synthesized sounds. Only this folder includes SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"

namespace pp {

struct SdlOptions {
  int width = 0, height = 0;  // 0: 9:16 fitting 85 % of the display height
  bool fullscreen = false;
  bool mute = false;
  std::string language;           // when set, the device language reported (--language)
  std::string renderer = "auto";  // "auto", "gpu" or "software"
  std::string screenshotFile;     // when set: offscreen (dummy video driver), save a PNG
  int screenshotFrames = 1;       // ... after this many frames, then the window closes
  bool frameStats = false;        // print frame statistics at exit
  std::string frameLog;           // when set: each frame's times, a line a frame, to this file
  bool showFaults = false;        // a fault that stops the game is also shown in a window
  // The window's icon as PNG bytes (none: the system's default icon).
  const unsigned char* iconPng = nullptr;
  int iconPngSize = 0;
};

// Shows `text` in a small window of its own and waits until it is closed:
// for a fault that stops the game before its window opens (error_window.cpp).
// Nothing happens without a display, nor with a terminal on stderr (the line
// is read there). A quit signal closes the window and returns; the window
// never outlives the game.
void ShowErrorWindow(const std::string& text);

// Null (with a clear log line on stderr) when SDL cannot start.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options);

}  // namespace pp
