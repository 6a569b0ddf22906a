// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Pixel arithmetic the direct drawing shares (soft_raster*.cpp only):
// ARGB 8888 pixels, straight alpha, as SDL blends them.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace pp::sdl::raster {

// x / 255 rounded, for x up to 255 * 255 + 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline bool White(SDL_Color m) { return m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255; }

// One pixel of `s` (alpha a, colours already modulated) over `d`.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
  const std::uint32_t na = 255 - a;
  const std::uint32_t r = Div255(((s >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na);
  const std::uint32_t g = Div255(((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na);
  const std::uint32_t b = Div255((s & 0xFF) * a + (d & 0xFF) * na);
  const std::uint32_t da = Div255(255 * a + (d >> 24) * na);
  return (da << 24) | (r << 16) | (g << 8) | b;
}

// `s` weighted by a added to `d` (SDL_BLENDMODE_ADD: d's alpha stays).
inline std::uint32_t Add(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
  auto ch = [&](int shift) {
    const std::uint32_t v = ((d >> shift) & 0xFF) + Div255(((s >> shift) & 0xFF) * a);
    return (v > 255 ? 255u : v) << shift;
  };
  return (d & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

inline std::uint32_t Modulate(std::uint32_t p, SDL_Color m) {
  return (Div255((p >> 24) * m.a) << 24) | (Div255(((p >> 16) & 0xFF) * m.r) << 16) |
         (Div255(((p >> 8) & 0xFF) * m.g) << 8) | Div255((p & 0xFF) * m.b);
}

// `n` pixels of `s` put on `d` as `blend` says, modulated by `mod` (NONE
// copies them as they are).
void PutRow(std::uint32_t* d, const std::uint32_t* s, int n, SDL_BlendMode blend, SDL_Color mod);

}  // namespace pp::sdl::raster
