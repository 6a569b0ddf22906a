// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/physics.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace pp {

namespace {

struct Projection {
  Vec3 position;
  Quat rotation;
  float tanHalfFov;
  float aspect;
  float width, height;
};

Projection ProjectionOf(const GameObject& camera) {
  const Camera* cam = camera.GetComponent<Camera>();
  // An object without a Camera is treated as one with a 60 degree field of view.
  const float fov = cam ? cam->fieldOfView : 60.0f;
  float w = 1, h = 1;
  if (Engine::Exists()) {
    w = static_cast<float>(Engine::Get().screenWidth());
    h = static_cast<float>(Engine::Get().screenHeight());
  }
  // A zero size would otherwise divide by zero in the aspect and in the conversions.
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  return Projection{
      camera.position(), camera.rotation(), std::tan(glm::radians(fov) / 2), w / h, w, h};
}

}  // namespace

Ray ScreenPointToRay(const GameObject& camera, Vec2 screenPoint) {
  const Projection p = ProjectionOf(camera);
  // Maps pixels 0..width to -1..1: on a 720 pixel wide screen, x = 540 gives 0.5.
  const float nx = 2 * screenPoint.x / p.width - 1;
  const float ny = 2 * screenPoint.y / p.height - 1;
  // The point lies on the plane one unit ahead of the camera, where half the view's height is
  // tanHalfFov.
  const Vec3 local(nx * p.tanHalfFov * p.aspect, ny * p.tanHalfFov, 1);
  return Ray{p.position, glm::normalize(p.rotation * local)};
}

Vec3 WorldToScreenPoint(const GameObject& camera, Vec3 world) {
  const Projection p = ProjectionOf(camera);
  const Vec3 local = glm::inverse(p.rotation) * (world - p.position);
  // A point in the camera's plane has no projection; keep the numbers finite.
  const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  const float nx = local.x / (z * p.tanHalfFov * p.aspect);
  const float ny = local.y / (z * p.tanHalfFov);
  // The depth is returned as measured, not the adjusted z, so a point behind the camera shows a
  // negative one.
  return Vec3((nx + 1) / 2 * p.width, (ny + 1) / 2 * p.height, local.z);
}

namespace {

// Distance along the ray to where it enters the collider, if it does.
std::optional<float> HitBox(const Ray& ray, const GameObject& obj, const BoxCollider& box) {
  glm::mat4 m = glm::mat4(1.0f);
  for (const GameObject* o = &obj; o != nullptr; o = o->parent()) {
    glm::mat4 local =
        glm::translate(glm::mat4(1.0f), o->localPosition()) * glm::mat4_cast(o->localRotation());
    // Walking up from the object, each ancestor's matrix goes on the left, so the root's applies
    // last.
    m = glm::scale(local, o->localScale()) * m;
  }
  if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;  // flattened to nothing
  const glm::mat4 inv = glm::inverse(m);
  // In the collider's space the direction is not unit length, so t stays a
  // world distance.
  const Vec3 o = Vec3(inv * glm::vec4(ray.origin, 1));
  // The 0 keeps translation out of the direction.
  const Vec3 d = Vec3(inv * glm::vec4(ray.direction, 0));
  const Vec3 lo = box.center - box.size / 2.0f;
  const Vec3 hi = box.center + box.size / 2.0f;
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  // Intersects the ray's spans between the three pairs of faces. With z faces at -1 and 1, an
  // origin at z = -5 and direction +z, the span is 4 to 6 and the hit is at 4.
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      // A ray parallel to these faces never crosses them, so it must already lie between them.
      if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a];
    float t1 = (hi[a] - o[a]) / d[a];
    // A negative direction meets the high face first.
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return std::nullopt;
  }
  // A ray that starts inside a box does not hit it.
  if (tmin < 0) return std::nullopt;
  return tmin;
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& given, float maxDistance) {
  if (!Engine::Exists() || glm::length(given.direction) <= 0) return std::nullopt;
  // Unit length makes t, and so maxDistance, a world distance whatever length the caller gave.
  const Ray ray{given.origin, glm::normalize(given.direction)};
  std::optional<RaycastHit> best;
  Engine::Get().world().ForEach([&](GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components()) {
      const auto* box = dynamic_cast<const BoxCollider*>(c.get());
      if (box == nullptr) continue;
      const std::optional<float> t = HitBox(ray, obj, *box);
      // A hit at exactly maxDistance counts; of equal distances the first one visited stays.
      if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
      best = RaycastHit{ObjectRef(&obj), ray.origin + ray.direction * *t, *t};
    }
  });
  return best;
}

GameObject* MainCamera() {
  if (!Engine::Exists()) return nullptr;
  GameObject* named = nullptr;
  GameObject* first = nullptr;
  Engine::Get().world().ForEach([&](GameObject& obj) {
    // The return skips just this object; once the named camera is found, the remaining visits do
    // nothing.
    if (named != nullptr || !obj.activeInHierarchy() || obj.GetComponent<Camera>() == nullptr)
      return;
    if (first == nullptr) first = &obj;
    if (obj.name() == "Main Camera") named = &obj;
  });
  return named ? named : first;
}

}  // namespace pp
