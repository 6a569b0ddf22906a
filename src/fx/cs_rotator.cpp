// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "fx/cs_rotator.hpp"

#include "platform/engine.hpp"

void CS_Rotator::Update() { gameObject().Rotate({0, 0, 5 * pp::DeltaTime()}, pp::Space::Self); }
