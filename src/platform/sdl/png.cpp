// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/png.hpp"

#include <SDL.h>
#include <png.h>

namespace pp::sdl {

bool SavePng(SDL_Surface* surface, const std::string& file) {
  if (!surface) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgb->w);
  image.height = static_cast<png_uint_32>(rgb->h);
  image.format = PNG_FORMAT_RGB;
  SDL_LockSurface(rgb);
  const bool ok =
      png_image_write_to_file(&image, file.c_str(), 0, rgb->pixels, rgb->pitch, nullptr) != 0;
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  if (!ok) SDL_SetError("%s", image.message);
  return ok;
}

SDL_Surface* LoadPng(const unsigned char* bytes, int size) {
  if (!bytes || size <= 0) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, static_cast<size_t>(size))) return nullptr;
  // Set between the two read calls, this makes libpng convert any PNG to R, G, B, A bytes, the
  // order RGBA32 has on either endianness.
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    png_image_free(&image);
    return nullptr;
  }
  // This call releases libpng's state even when it fails, so only the surface is left to free.
  if (!png_image_finish_read(&image, nullptr, out->pixels, out->pitch, nullptr)) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool PngSize(const std::string& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  // Only the header was read, so the state must be freed here.
  png_image_free(&image);
  return true;
}

}  // namespace pp::sdl
