// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The small window that shows a fault stopping the game before its own window
// opens. SDL shows it from a process of its own (a fork for X11, zenity for
// Wayland) and waits for it without regard to signals; so it runs here in a
// child of ours, in a process group of its own, which the game takes down
// whole when a signal asks it to leave, and which goes when the game goes.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <initializer_list>
#include <string>

#include "platform/quit_signals.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace pp {

namespace {

#ifndef __EMSCRIPTEN__
// In the child: whatever ends it ends what it started too (SDL's own fork or
// zenity share its process group).
extern "C" void EndTheWholeGroup(int) { kill(0, SIGKILL); }

[[noreturn]] void ShowInThisChild(const std::string& text, pid_t game) {
  setpgid(0, 0);
  struct sigaction action {};
  action.sa_handler = EndTheWholeGroup;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(number, &action, nullptr);
#ifdef __linux__
  // A game killed outright (SIGKILL) cannot take the window down: the kernel
  // tells this child instead.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  if (getppid() == game)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pair Path", text.c_str(), nullptr);
  _exit(0);
}
#endif

}  // namespace

void ShowErrorWindow(const std::string& text) {
  // A player at a terminal reads the line there; a window would only hold
  // the terminal up.
  if (isatty(STDERR_FILENO)) return;
#ifdef __EMSCRIPTEN__
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pair Path", text.c_str(), nullptr);
#else
  const pid_t game = getpid();
  const pid_t child = fork();
  if (child < 0) return;  // no window; the line is on stderr
  if (child == 0) ShowInThisChild(text, game);
  setpgid(child, child);  // also here: the signal may come before the child runs
  // The quit handlers interrupt the wait (they do not restart it).
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    if (QuitSignalReceived() == 0) continue;
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    return;
  }
#endif
}

}  // namespace pp
