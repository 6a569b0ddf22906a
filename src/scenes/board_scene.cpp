// Placeholder until the board's resources and objects are built.
#include "scenes/scenes.hpp"

void RegisterBoardResources(pp::Resources&) {}
pp::GameObject& BuildBoardObjects(pp::World& world) { return world.CreateObject("Scripts"); }
