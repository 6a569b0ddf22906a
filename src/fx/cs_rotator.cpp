/*
 * Turns its object by elapsed time, so frame rate doesn't matter.
 */
#include "fx/cs_rotator.hpp"

#include "platform/engine.hpp"

void CS_Rotator::Update() { gameObject().Rotate({0, 0, 5 * pp::DeltaTime()}, pp::Space::Self); }
