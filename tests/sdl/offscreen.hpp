// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Draws an engine's frame into a memory surface with the window's renderer
// (SDL's software renderer, no display), so tests can look at its pixels.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/renderer.hpp"

namespace pp::test {

class Offscreen {
 public:
  // `direct`: what SDL draws slowly is drawn straight into the surface, as
  // in the window; false leaves all of it to SDL.
  Offscreen(int width, int height, bool useWorker = false, bool direct = true);
  ~Offscreen();

  // Builds and paints the frame; returns whether the draw list changed.
  bool Draw(Engine& engine, const sdl::Overlay& overlay = {});
  // The pixel at (x, y), top left origin.
  Color Pixel(int x, int y) const;
  // Average colour of a box of pixels.
  Color Average(int x0, int y0, int x1, int y1) const;
  // Saves the picture when PAIRPATH_TEST_SHOTS names a folder (for a person
  // to look at); does nothing otherwise.
  void Keep(const std::string& name) const;
  // Saves the picture as an opaque PNG.
  bool Save(const std::string& file) const;
  // Every pixel, row by row; and how many of them differ from `kept`.
  std::vector<Color> Pixels() const;
  int DiffersFrom(const std::vector<Color>& kept) const;
  // Pixels where the picture kept (painted in part where frames changed)
  // differs from the whole of the last list painted again.
  int DiffersFromFullRedraw();

  sdl::ArtCache& art() { return *art_; }
  sdl::Renderer& renderer() { return *scene_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::ArtCache> art_;
  std::unique_ptr<sdl::Renderer> scene_;
};

// A tile of the game's own shape and size with the given face picture.
GameObject& MakeTile(World& world, const char* material, Vec3 at, Vec3 euler = {});

// Colour helpers for pixel checks.
float Luma(Color c);
bool Near(Color a, Color b, float tolerance);

}  // namespace pp::test
