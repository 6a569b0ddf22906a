// Placeholder until the menu and start-up scenes are built.
#include "scenes/scenes.hpp"

void RegisterMenuResources(pp::Resources&) {}
void BuildMenuScene(pp::World& world) { world.CreateObject("MenuGroup"); }
void BuildStartScene(pp::World& world) { world.CreateObject("StartGroup"); }
