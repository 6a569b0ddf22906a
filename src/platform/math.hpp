// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Vectors, rotations and colours shared by the engine and the game.
// World space is left-handed: x right, y up, z forward. Angles are in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;  // (w, x, y, z); identity is Quat(1, 0, 0, 0)

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles: applied z, then x, then y, about the fixed axes
// (so q = qy * qx * qz).
Quat EulerToQuat(Vec3 eulerDegrees);

// Euler angles of a rotation: x in [0, 90] or [270, 360), y and z in [0, 360).
// Near the poles the result is snapped so that float error cannot move it:
// (-90, 180, 0) and (270, 180, 0) both read back as exactly (270, 180, 0).
Vec3 QuatToEuler(Quat q);

// Moves `current` towards `target` by at most `maxDistance`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

float Distance(Vec3 a, Vec3 b);

}  // namespace pp
