// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The settings beside the classic game, put into effect: the language the
// game speaks (the device's or one chosen), less motion. Sound is the classic
// game's own switch ("SelSoundFlag"), shared with the menu's corner button.
#pragma once

#include "modes/modes_store.hpp"
#include "platform/engine.hpp"

namespace modes {

// The platform's name of a language choice ("English", "ChineseSimplified",
// "ChineseTraditional"); "" for the device's.
const char* LanguageName(Language language);
// The choice as the settings page shows it, in its own language: "English",
// "简体中文", "繁體中文"; the device's is a translated text.
std::string LanguageLabel(Language language);

// Puts settings into effect at once: the catalog and the title's language,
// the board's turning and the window's particles.
void ApplySettings(pp::Engine& engine, const Settings& settings);

// At launch, before the texts are translated: the stored settings; the
// statistics start listening to the classic runs. (scenes/ registers the
// page's scene, BuildModesScene, with the keyboard's glue.)
void RegisterModes(pp::Engine& engine);

// The sound switch as the menu keeps it: on unless "SelSoundFlag" holds 1.
void StoreSound(bool on);

}  // namespace modes
