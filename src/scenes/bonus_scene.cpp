// Placeholder until the bonus cards are built.
#include "scenes/scenes.hpp"

void RegisterBonusResources(pp::Resources&) {}
void AttachBonus(pp::GameObject&) {}
