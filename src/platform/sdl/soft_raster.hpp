// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Drawing straight into the pixels of a 32-bit surface, instead of SDL's
// software renderer, which does much of it slowly (it divides four times per
// pixel over a triangle's whole bounding box, makes a turned copy of a
// picture for every turned draw) and cannot draw on several threads:
// pictures copied, scaled, turned, blended (four pixels at a time) or added,
// and triangles flat or textured. Everything draws only within the target's
// clip, so bands of one picture can be drawn at once. The results follow
// SDL's own to within a level of colour and a pixel at the edges.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace pp::sdl::raster {

// A surface's pixels with a clip rectangle. Only xRGB / ARGB 8888 surfaces
// are drawn into directly; `Of` is false for any other.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  SDL_Rect clip{0, 0, 0, 0};
  static bool Of(SDL_Surface* surface, const SDL_Rect* clip, Target& out);
};

// A picture's pixels (ARGB 8888, straight alpha).
struct Source {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  // Per row, where its pixels that are not clear begin and end (pairs
  // [first, end)), if known: blended copies leave the rest out.
  const std::uint16_t* rows = nullptr;
};

// What is drawn directly: pictures and triangles put on the target
// unblended (NONE, a picture only with `mod` white), blended or added.
bool Drawable(SDL_BlendMode blend, SDL_Color mod);

// The clip filled with an opaque colour.
void Fill(const Target& target, SDL_Color color);

// Triangles, three vertices each, colours (and for a texture its
// coordinates) interpolated between the corners; the texture's pixels are
// tinted by them, and the result is put on the target as `blend` says
// (NONE, BLEND or ADD; false, drawing nothing, for others).
bool DrawTriangles(const Target& target, const SDL_Vertex* vertices, int count, SDL_BlendMode blend,
                   const Source* texture);

// The part `src` of `source` copied pixel for pixel with its top left at
// (x, y): replacing what is there (SDL_BLENDMODE_NONE, `mod` white) or
// blended over it (SDL_BLENDMODE_BLEND) or added to it (SDL_BLENDMODE_ADD)
// with a colour and alpha modulation. False, drawing nothing, for any other
// blend mode.
bool Copy(const Target& target, const Source& source, SDL_Rect src, int x, int y,
          SDL_BlendMode blend, SDL_Color mod);

// The part `src` of `source` scaled to the whole pixels of `dst` (its
// position and size truncated, as SDL does), sampled at the nearest pixel
// as SDL samples (so a part of it drawn in a clip matches the same part of
// the whole), and copied or blended as `Copy` does.
bool CopyScaled(const Target& target, const Source& source, SDL_Rect src, const SDL_FRect& dst,
                SDL_BlendMode blend, SDL_Color mod);

// `source` scaled into `dst` and turned by `degrees` clockwise about the
// centre of `dst`, sampled at the nearest pixel and blended (or added) over
// the target with a colour and alpha modulation. A part drawn in a clip
// matches the same part of the whole. `reach`, when given, is how far from
// the centre of `dst` the picture's painted pixels reach (target pixels):
// the clear pixels beyond are not walked, and nothing else changes.
void CopyTurned(const Target& target, const Source& source, const SDL_FRect& dst, double degrees,
                SDL_BlendMode blend, SDL_Color mod, float reach = 0);

}  // namespace pp::sdl::raster
