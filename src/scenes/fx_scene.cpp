// Placeholder until the small scene behaviours are built.
#include "scenes/scenes.hpp"

void RegisterFxResources(pp::Resources&) {}
void AttachPlayEffects(pp::World&) {}
