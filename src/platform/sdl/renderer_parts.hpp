// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Small helpers the renderer's parts share (renderer*.cpp only).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/object.hpp"
#include "platform/sdl/art_cache.hpp"

namespace pp::sdl::parts {

inline SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline std::uint64_t KeyOf(const GameObject& obj) {
  return (static_cast<std::uint64_t>(obj.slot()) << 32) | obj.generation();
}

// Groups inside a sorting layer, drawn in this order. The sides of boxes lying
// flat come before every box's faces: they lie below their neighbours' faces,
// and a side drawn after its neighbour would show over that face's edge as a
// dark sliver.
enum Group { kSprites = 0, kShadows, kMasks, kSides, kBoxes, kHints, kLines, kParticles };

// The parts of a W x H picture around the box `hole` inside it: the rows
// above and below, and the two sides between them.
inline std::array<SDL_Rect, 4> Around(int W, int H, SDL_Rect hole) {
  const int x = hole.x, y = hole.y;
  return {SDL_Rect{0, 0, W, y}, SDL_Rect{0, y + hole.h, W, H - y - hole.h},
          SDL_Rect{0, y, x, hole.h}, SDL_Rect{x + hole.w, y, W - x - hole.w, hole.h}};
}

// The keyboard cursor's ring (the renderer's own picture, white, tinted
// when drawn).
inline constexpr const char* kCursorRing = "cursor_ring";
Painter CursorRing();

}  // namespace pp::sdl::parts
