// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "sdl/offscreen.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "look/look.hpp"
#include "platform/sdl/png.hpp"

namespace pp::test {

Offscreen::Offscreen(int width, int height, bool useWorker, bool direct)
    : width_(width), height_(height) {
  if (!TTF_WasInit()) TTF_Init();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  const sdl::FontFiles& files = sdl::FindFontFiles(nullptr);
  art_ = std::make_unique<sdl::ArtCache>(renderer_, files, useWorker);
  scene_ = std::make_unique<sdl::Renderer>(renderer_, *art_);
  if (direct) scene_->SetSurface(surface_);
  sdl::Fonts* fonts = &art_->fonts();
  SetGlyphAdvance(
      [fonts](char32_t cp, int size) { return fonts->Advance(cp, size, sdl::UiFace(size)); });
}

Offscreen::~Offscreen() {
  // The callback holds a plain pointer to fonts that art_ owns, so it is withdrawn before art_
  // goes. The rest is released in reverse order of creation.
  SetGlyphAdvance(nullptr);
  scene_.reset();
  art_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::Draw(Engine& engine, const sdl::Overlay& overlay) {
  const bool changed = scene_->Build(engine, width_, height_, overlay);
  scene_->Render();
  SDL_RenderPresent(renderer_);
  return changed;
}

Color Offscreen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
  // pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  // Red sits in bits 16 to 23: 0xFFFF8000 gives r 1, g 128/255 and b 0. The stored alpha is
  // ignored.
  return Color{static_cast<float>((p >> 16) & 255) / 255.0f,
               static_cast<float>((p >> 8) & 255) / 255.0f, static_cast<float>(p & 255) / 255.0f,
               1};
}

// x1 and y1 are excluded. Pixels off the surface count as black, and an empty box gives
// transparent black.
Color Offscreen::Average(int x0, int y0, int x1, int y1) const {
  Color sum{0, 0, 0, 0};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color c = Pixel(x, y);
      sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
    }
  if (n == 0) return sum;
  return Color{sum.r / n, sum.g / n, sum.b / n, 1};
}

void Offscreen::Keep(const std::string& name) const {
  const char* dir = std::getenv("PAIRPATH_TEST_SHOTS");
  if (!dir || !*dir) return;
  Save(std::string(dir) + "/" + name + ".png");
}

bool Offscreen::Save(const std::string& file) const { return sdl::SavePng(surface_, file); }

std::vector<Color> Offscreen::Pixels() const {
  std::vector<Color> all;
  all.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) all.push_back(Pixel(x, y));
  return all;
}

int Offscreen::DiffersFrom(const std::vector<Color>& kept) const {
  const std::vector<Color> now = Pixels();
  int differ = 0;
  // The tolerance of 0.01 lets a channel differ by 2 steps of 255, but not by 3.
  for (size_t i = 0; i < now.size() && i < kept.size(); ++i)
    differ += !Near(kept[i], now[i], 0.01f);
  return differ;
}

int Offscreen::DiffersFromFullRedraw() {
  const std::vector<Color> kept = Pixels();
  // Without a new Build the same list is painted again, now whole; the surface keeps that result.
  scene_->Invalidate();
  scene_->Render();
  return DiffersFrom(kept);
}

GameObject& MakeTile(World& world, const char* material, Vec3 at, Vec3 euler) {
  GameObject& obj = world.CreateObject("Tile");
  auto& mr = obj.AddComponent<MeshRenderer>();
  mr.kind = look::TileKind();
  mr.size = {0.27f, 0.36f, 0.374f};
  mr.materials = {Material{material, Color{}}};
  obj.SetPosition(at);
  obj.SetEulerAngles(euler);
  // Halves the depth from 0.374 to 0.187.
  obj.SetLocalScale({1, 1, 0.5f});
  return obj;
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Each channel must be within t by itself; alpha is not compared.
bool Near(Color a, Color b, float t) {
  return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

}  // namespace pp::test
