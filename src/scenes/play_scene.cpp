// Placeholder until the play scene's HUD and controller are built.
#include "scenes/scenes.hpp"

void RegisterPlayResources(pp::Resources&) {}
void BuildPlayHud(pp::World&) {}
