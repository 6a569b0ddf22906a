// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/math.hpp"

#include <cmath>

namespace pp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;

// Within this of a whole degree an angle is taken as that degree, so that
// float error in a stored rotation cannot show up in the angles read back.
constexpr double kWholeDegreeSnap = 1e-4;
// |sin x| this close to 1 is a pole: y and z turn about the same axis there, so
// z is taken as 0 and y carries the whole turn.
constexpr double kPoleSnap = 1e-5;

// Wraps to [0, 360) and snaps near-whole degrees.
float NormalizeDegrees(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  const double whole = std::round(a);
  if (std::abs(a - whole) < kWholeDegreeSnap) a = whole;
  if (a >= 360.0) a -= 360.0;
  if (a == 0) a = 0;  // never -0, which would print as "-0"
  return static_cast<float>(a);
}

}  // namespace

Quat EulerToQuat(Vec3 e) {
  const Quat qx = glm::angleAxis(glm::radians(e.x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(e.y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(e.z), Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 QuatToEuler(Quat qf) {
  // Work in double from the normalised quaternion: R = Ry * Rx * Rz, whose
  // entries give sin x = -m12, tan y = m02 / m22, tan z = m10 / m11.
  double w = qf.w, x = qf.x, y = qf.y, z = qf.z;
  const double len = std::sqrt(w * w + x * x + y * y + z * z);
  if (len <= 0) return Vec3(0, 0, 0);
  w /= len, x /= len, y /= len, z /= len;
  const double m00 = 1 - 2 * (y * y + z * z);
  const double m02 = 2 * (x * z + w * y);
  const double m10 = 2 * (x * y + w * z);
  const double m11 = 1 - 2 * (x * x + z * z);
  const double m12 = 2 * (y * z - w * x);
  const double m20 = 2 * (x * z - w * y);
  const double m22 = 1 - 2 * (x * x + y * y);

  const double sx = -m12;
  double ex, ey, ez;
  if (std::abs(sx) >= 1 - kPoleSnap) {
    ex = sx > 0 ? 90.0 : -90.0;
    ez = 0;
    ey = std::atan2(-m20, m00) * kDeg;
  } else {
    ex = std::asin(sx) * kDeg;
    ey = std::atan2(m02, m22) * kDeg;
    ez = std::atan2(m10, m11) * kDeg;
  }
  return Vec3(NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 delta = target - current;
  const float dist = glm::length(delta);
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace pp
