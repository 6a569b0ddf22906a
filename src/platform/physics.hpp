// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Ray casts against box colliders, and the camera's screen projections.
// Screen points here are pixels with y upward from the bottom left.
#pragma once

#include <optional>

#include "platform/object.hpp"

namespace pp {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
};

struct RaycastHit {
  ObjectRef object;  // owner of the collider that was hit
  Vec3 point{0, 0, 0};
  float distance = 0;
};

// `camera` must carry a Camera component; the screen size is the engine's.
Ray ScreenPointToRay(const GameObject& camera, Vec2 screenPoint);
// x, y in pixels (y upward), z the distance in front of the camera.
Vec3 WorldToScreenPoint(const GameObject& camera, Vec3 world);

// Nearest hit of an active object's BoxCollider within maxDistance.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

// The scene's main camera: the first active object named "Main Camera" with a
// Camera component, else the first active camera; null when there is none.
GameObject* MainCamera();

}  // namespace pp
