// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/components.hpp"

#include "platform/engine.hpp"

namespace pp {

void LineRenderer::SetPositionCount(int n) {
  positionCount = n;
  positions.resize(static_cast<size_t>(n < 0 ? 0 : n));
  if (hasOwner()) gameObject().MarkChanged();
}

void LineRenderer::SetPosition(int i, Vec3 p) {
  // Writing the same point again returns early and so marks nothing.
  if (i < 0 || i >= positionCount || positions[static_cast<size_t>(i)] == p) return;
  positions[static_cast<size_t>(i)] = p;
  if (hasOwner()) gameObject().MarkChanged();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (clip == nullptr || !Engine::Exists()) return;
  Engine::Get().PlayOneShot(*clip, volume * volumeScale);
}

}  // namespace pp
