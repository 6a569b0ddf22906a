// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "app/backend.hpp"

#include <cstdio>
#include <limits>

#include "platform/headless/headless_backend.hpp"
#ifdef PAIRPATH_HAVE_SDL
#include "app/window_icon.hpp"
#include "platform/sdl/sdl_backend.hpp"
#endif

namespace app {

std::unique_ptr<pp::Backend> MakeBackend(const Options& options) {
  if (options.headless) {
    return std::make_unique<pp::HeadlessBackend>(
        options.screenWidth, options.screenHeight,
        options.language.empty() ? std::string("English") : options.language);
  }
#ifdef PAIRPATH_HAVE_SDL
  pp::SdlOptions sdl;
  sdl.width = options.width;
  sdl.height = options.height;
  sdl.fullscreen = options.fullscreen;
  sdl.mute = options.mute;
  sdl.language = options.language;
  sdl.renderer = options.renderer;
  sdl.screenshotFile = options.screenshotFile;
  // With a script the screenshot is taken when the script ends (at shutdown).
  sdl.screenshotFrames = options.frames > 0           ? options.frames
                         : options.scriptFile.empty() ? 1
                                                      : std::numeric_limits<int>::max();
  sdl.frameStats = options.frameStats;
  sdl.frameLog = options.frameLog;
  sdl.showFaults = options.scriptFile.empty() && options.screenshotFile.empty();
  sdl.iconPng = kWindowIconPng;
  sdl.iconPngSize = kWindowIconPngSize;
  std::unique_ptr<pp::Backend> window = pp::MakeSdlBackend(sdl);
  if (!window) return nullptr;  // the backend said why, in one line
  return window;
#else
  std::fprintf(stderr, "pairpath: this build has no window; run it with --headless\n");
  return nullptr;
#endif
}

void ReportStartFault(const Options& options, const std::string& line) {
  std::fprintf(stderr, "pairpath: %s\n", line.c_str());
  // Flushed first, so the line is already out while the error window is up.
  std::fflush(stderr);
#ifdef PAIRPATH_HAVE_SDL
  if (!options.headless && options.scriptFile.empty() && options.screenshotFile.empty())
    pp::ShowErrorWindow(line);
#else
  (void)options;
#endif
}

}  // namespace app
