// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's look: every picture and sound of the game, bound to its
// resource name in one table (look_table.cpp) and registered with the
// engine, and the kinds of boxes and particles the scenes show. Every
// backend draws the same pictures from here.
#pragma once

#include <string_view>

#include "platform/components.hpp"
#include "platform/painters.hpp"

namespace look {

// Registers every painter and sound recipe of the game.
void RegisterLook(pp::Painters& painters);

// Boxes: a tile (ivory layer, the tile set's back, a shadow), the selection
// mask (a glow under the tile), the hint marker (a ring over it), a bonus
// card and a word standing in the scene.
pp::MeshKind TileKind();
pp::MeshKind MaskKind();
pp::MeshKind HintKind();
pp::MeshKind CardKind();
pp::MeshKind WordKind();

// Particles: glowing dots, spinning sparkles, rising bubbles.
enum class Particles { Dots, Sparkles, Bubbles };
void SetParticles(pp::ParticleSystem& system, Particles kind);

}  // namespace look
