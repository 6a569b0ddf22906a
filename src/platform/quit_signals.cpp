// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/quit_signals.hpp"

#include <signal.h>

#include <initializer_list>

namespace pp {

namespace {

// A handler may write this type while the code it interrupted reads it.
volatile sig_atomic_t g_signal = 0;
bool g_installed = false;

extern "C" void OnQuitSignal(int number) { g_signal = number; }

}  // namespace

void InstallQuitSignals() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns
  for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int QuitSignalReceived() { return g_signal; }

void ClearQuitSignal() { g_signal = 0; }

}  // namespace pp
