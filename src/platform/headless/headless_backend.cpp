// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/headless/headless_backend.hpp"

namespace pp {

HeadlessBackend::HeadlessBackend(int width, int height, std::string language, float frameTime)
    : width_(width), height_(height), language_(std::move(language)), frameTime_(frameTime) {}

// No window, so no events: input comes only from the engine's Inject calls,
// and a close only from CloseWindow.
bool HeadlessBackend::PumpEvents(InputState&) {
  const bool closed = closeRequested_;
  closeRequested_ = false;
  return !closed;
}

// Nothing to play through; the engine keeps the record of every sound.
void HeadlessBackend::PlayClip(const AudioClip&, float) {}

}  // namespace pp
