// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// PNG files for screenshots, through libpng's simple interface (libpng is
// loaded anyway, by FreeType).
#pragma once

#include <string>

struct SDL_Surface;

namespace pp::sdl {

// Saves the surface as an opaque RGB picture; false (SDL's error set) when
// it cannot be converted or written.
bool SavePng(SDL_Surface* surface, const std::string& file);
// A PNG picture in memory as a 32-bit surface (the caller frees it); null when
// the bytes are not a PNG picture.
SDL_Surface* LoadPng(const unsigned char* bytes, int size);
// The size of a PNG file; false when it is not one.
bool PngSize(const std::string& file, int& width, int& height);

}  // namespace pp::sdl
