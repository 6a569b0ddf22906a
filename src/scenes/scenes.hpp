// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's content: resources (templates, materials, clips, pictures) and
// the three scenes "Start", "Menu" and "MainGame", built in code and laid out
// from the screen size at build time.
#pragma once

#include "platform/engine.hpp"

// The widest screen the game is laid out for, width over height: the board
// sizes and offsets are made for upright screens up to 3:4. A wider window
// (landscape, square, maximised) shows a screen of this shape, as tall as the
// window and centred, with the scene's background out to the window's edges.
constexpr float kWidestScreen = 3.0f / 4.0f;

// Registers every resource and scene builder of the game with the engine, and
// the widest screen it lays out for.
void RegisterGameContent(pp::Engine& engine);

// The compiled catalogs of po/ and the choice of the device language's one
// (part of RegisterGameContent; scenes built after it draw translated texts).
void RegisterTranslations(pp::Engine& engine);

// ---- pieces, one owner each -------------------------------------------------
// Board: tile, mask and hint templates, the 102 tile materials, the match
// particle effect, the seven board clips.
void RegisterBoardResources(pp::Resources& resources);
// Board: "Scripts" (MakeCube, DrawLineProc, audio source), "MjMast",
// "DrawLine0".."DrawLine3". Returns "Scripts".
pp::GameObject& BuildBoardObjects(pp::World& world);
// Play scene: particle templates of the endings, "Main/playback3", the
// game-over text template.
void RegisterPlayResources(pp::Resources& resources);
// Play scene: the controller PlayScript (attached after the board's
// behaviours), HUD, dialogs, backgrounds, the touch camera.
void BuildPlayHud(pp::World& world);
// The board's background and windmill, as the play scene has them.
void BuildPlayBackground(pp::World& world);
// The deal scene (modes/): camera, board, DealPlay, its HUD and end panel.
void BuildDealScene(pp::World& world);
// Menu and start-up scenes, their resources.
void RegisterMenuResources(pp::Resources& resources);
void BuildMenuScene(pp::World& world);
void BuildStartScene(pp::World& world);
// Bonus cards: templates "Bonus/BonusCard01".. and BonusScript on "Scripts".
void RegisterBonusResources(pp::Resources& resources);
void AttachBonus(pp::GameObject& scripts);
// Small behaviours of the play scene (fan spin, effects holder).
void RegisterFxResources(pp::Resources& resources);
void AttachPlayEffects(pp::World& world);

// The keys' meaning in a scene (scenes/keyboard_play.hpp): an object
// "KeyboardPlay" with the behaviour of that name.
void AttachKeyboardPlay(pp::World& world);

// The play scene's camera: looks straight down on the board plane (y = 0),
// +x to the right of the screen and +z towards its top.
pp::GameObject& BuildMainCamera(pp::World& world);
