// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Leaving on a signal the way closing the window leaves: SIGTERM, SIGINT,
// SIGHUP (a closed terminal, a logout) and SIGQUIT only raise a flag; the
// engine sees it at the start of its next frame and quits, so the quit hooks
// run and the last prefs commit stores the unfinished run. SIGPIPE is
// ignored: a closed pipe on stdout or stderr (a pager that was quit, a reader
// that has gone) makes the write fail, which the writer handles, and never
// ends the game.
#pragma once

namespace pp {

// Installs the handlers (once per process; later calls do nothing). Reads
// that block (a script on stdin) are interrupted rather than restarted, so a
// driver waiting for its next line notices the signal too.
void InstallQuitSignals();

// The signal that asked the game to leave, 0 while none has.
int QuitSignalReceived();

// Forgets a received signal (tests that raise one at themselves).
void ClearQuitSignal();

}  // namespace pp
