// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/display_loss.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pp::sdl {

namespace {

// Xlib's types, without its headers: SDL opens the library itself.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

std::function<int()>& OnLoss() {
  static std::function<int()> onLoss;
  return onLoss;
}

// Xlib calls this when the connection is gone; it must not return (Xlib
// would exit with status 1 itself).
extern "C" int OnIoError(void*) {
  std::fprintf(stderr, "pairpath: the display went away; storing the game and leaving\n");
  std::fflush(stderr);
  const int status = OnLoss() ? std::exchange(OnLoss(), nullptr)() : 0;
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

void WatchDisplayLoss(std::function<int()> onLoss) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // The library SDL loaded; RTLD_NOLOAD opens nothing new.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) {
    OnLoss() = std::move(onLoss);
    set(OnIoError);
  }
  dlclose(xlib);  // SDL keeps its own reference
}

}  // namespace pp::sdl
