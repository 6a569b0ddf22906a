// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/web/web_loop.hpp"

#include <emscripten.h>

#include <cstdint>

namespace pp::web {
namespace {

Engine* g_engine = nullptr;
std::uint64_t g_savedCommits = 0;
ScriptHook g_script;
std::string g_scriptOut;

// Copies the data folder to persistent storage when a commit wrote to it.
void SyncIfSaved() {
  if (!g_engine) return;
  const std::uint64_t saved = g_engine->prefs().savedCommits();
  if (saved == g_savedCommits) return;
  g_savedCommits = saved;
  EM_ASM(Module.pairpathSync(););
}

void Stop() {
  emscripten_cancel_main_loop();
  SyncIfSaved();
  g_engine = nullptr;
}

void Frame() {
  if (!g_engine) return;
  if (!g_engine->RunFrame()) {
    Stop();
    return;
  }
  SyncIfSaved();
}

}  // namespace

bool StorageAvailable() { return EM_ASM_INT(return Module.pairpathStorageReady();) != 0; }

void RunMainLoop(Engine& engine) {
  g_engine = &engine;
  g_savedCommits = engine.prefs().savedCommits();
  EM_ASM(Module.pairpathStarted = true;);
  // 0: at the display's refresh (requestAnimationFrame). The last argument
  // leaves main's frame standing, so `engine` lives on.
  emscripten_set_main_loop(Frame, 0, 1);
}

bool TestPage() { return EM_ASM_INT(return Module.pairpathTestPage();) != 0; }

void SetScriptHook(ScriptHook hook) { g_script = std::move(hook); }

}  // namespace pp::web

using pp::web::g_engine;

extern "C" {

// The page was hidden (another tab, the phone's home screen): the browser
// stops the frame loop, so the game pauses now, as on focus loss, and what
// that stored is saved.
EMSCRIPTEN_KEEPALIVE void pairpath_page_hidden() {
  if (!g_engine) return;
  g_engine->InjectFocusLost();
  pp::web::Frame();
}

// The page is going away: the quit hooks run and the last commit is saved.
EMSCRIPTEN_KEEPALIVE void pairpath_page_closed() {
  if (!g_engine) return;
  g_engine->Quit();
  pp::web::Stop();
}

EMSCRIPTEN_KEEPALIVE void pairpath_back_key() {
  if (g_engine) g_engine->InjectBackKey();
}

// One scripted-mode line; returns its output (JSON lines), or an error line.
EMSCRIPTEN_KEEPALIVE const char* pairpath_script(const char* line) {
  using pp::web::g_script;
  pp::web::g_scriptOut = g_script ? g_script(line ? line : "") : "no script hook in this page\n";
  pp::web::SyncIfSaved();
  return pp::web::g_scriptOut.c_str();
}
}
