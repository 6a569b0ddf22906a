// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "scenes/scenes.hpp"

#include "look/look.hpp"
#include "modes/mode_launch.hpp"
#include "modes/mode_names.hpp"
#include "modes/modes_page.hpp"
#include "modes/settings.hpp"
#include "scenes/compiled_catalogs.hpp"
#include "state/shared_names.hpp"

namespace {

void BuildMainGame(pp::World& world) {
  // The camera must exist before BuildPlayHud, which looks it up to stretch the background, place
  // the stage-won banner and hand it to PlayScript.
  BuildMainCamera(world);
  pp::GameObject& scripts = BuildBoardObjects(world);
  AttachBonus(scripts);
  BuildPlayHud(world);
  AttachPlayEffects(world);
  AttachKeyboardPlay(world);
}

}  // namespace

void RegisterTranslations(pp::Engine& engine) {
  pp::Translations& tr = engine.translations();
  for (int i = 0; i < kCompiledCatalogCount; ++i) {
    const CompiledCatalog& c = kCompiledCatalogs[i];
    const std::string problem =
        tr.Add(c.code, std::string_view(reinterpret_cast<const char*>(c.bytes), c.size));
    if (!problem.empty()) engine.LogError(problem);
  }
  // A language without a catalog (a typing slip such as "--language Klingon",
  // or a locale the game is not translated into) is said, not taken silently.
  const std::string language = engine.DeviceLanguage();
  if (tr.Choose(language).empty() && language != "English")
    engine.Log("Language " + language + " has no translation; the texts are in English");
}

void RegisterGameContent(pp::Engine& engine) {
  engine.SetWidestScreen(kWidestScreen);
  // The settings beside the classic game (a language chosen) come first.
  modes::RegisterModes(engine);
  RegisterTranslations(engine);
  pp::Resources& r = engine.resources();
  RegisterBoardResources(r);
  RegisterPlayResources(r);
  RegisterMenuResources(r);
  RegisterBonusResources(r);
  RegisterFxResources(r);
  look::RegisterLook(engine.painters());
  pp::World& w = engine.world();
  w.RegisterScene(scene_names::kStart, BuildStartScene);
  w.RegisterScene(scene_names::kMenu, [](pp::World& world) {
    BuildMenuScene(world);
    modes::MenuOpened();
  });
  w.RegisterScene(scene_names::kMainGame, BuildMainGame);
  w.RegisterScene(modes::kDealScene, BuildDealScene);
  w.RegisterScene(modes::kModesScene, [](pp::World& world) {
    modes::BuildModesScene(world);
    AttachKeyboardPlay(world);
  });
}
