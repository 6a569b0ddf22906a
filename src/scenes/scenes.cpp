#include "scenes/scenes.hpp"

namespace {

void BuildMainGame(pp::World& world) {
  BuildMainCamera(world);
  pp::GameObject& scripts = BuildBoardObjects(world);
  AttachBonus(scripts);
  BuildPlayHud(world);
  AttachPlayEffects(world);
}

}  // namespace

void RegisterGameContent(pp::Engine& engine) {
  pp::Resources& r = engine.resources();
  RegisterBoardResources(r);
  RegisterPlayResources(r);
  RegisterMenuResources(r);
  RegisterBonusResources(r);
  RegisterFxResources(r);
  pp::World& w = engine.world();
  w.RegisterScene("Start", BuildStartScene);
  w.RegisterScene("Menu", BuildMenuScene);
  w.RegisterScene("MainGame", BuildMainGame);
}
