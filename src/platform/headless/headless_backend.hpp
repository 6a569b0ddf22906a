// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The backend without a window: fixed frame times, input injected through the
// engine, sounds recorded by the engine (nothing is played). Tests and the
// scripted mode run on it.
#pragma once

#include <string>

#include "platform/engine.hpp"

namespace pp {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width = 720, int height = 1280, std::string language = "English",
                  float frameTime = 1.0f / 60.0f);
  bool PumpEvents(InputState& input) override;
  float NextFrameTime() override { return frameTime_; }
  void PlayClip(const AudioClip& clip, float volume) override;
  std::string DeviceLanguage() override { return language_; }
  // No system clipboard: the engine's own record of the last copy is it.
  bool SetClipboardText(const std::string&) override { return true; }
  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }

  // The frame time of the following frames (the scripted mode's `frames N DT`).
  void SetFrameTime(float dt) { frameTime_ = dt; }
  void SetScreen(int w, int h) { width_ = w, height_ = h; }
  void SetLanguage(std::string l) { language_ = std::move(l); }
  // The next frame finds the window closed, as a player closing it would (the
  // engine quits at that frame's end).
  void CloseWindow() { closeRequested_ = true; }

 private:
  int width_, height_;
  std::string language_;
  float frameTime_;
  bool closeRequested_ = false;
};

}  // namespace pp
