// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Camera rays, screen projection and box ray casts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::Vec3;
using pp::test::TestEngine;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A camera 10 units above the origin looking straight down (+z up the screen).
GameObject& TopCamera(TestEngine& t, const char* name = "Main Camera") {
  GameObject& cam = t.world().CreateObject(name);
  cam.SetPosition({0, 10, 0});
  // A pitch of 90 degrees turns the camera's forward axis from +z to straight down.
  cam.SetEulerAngles({90, 0, 0});
  cam.AddComponent<pp::Camera>().fieldOfView = 60;
  return cam;
}

GameObject& Box(TestEngine& t, const char* name, Vec3 at) {
  GameObject& o = t.world().CreateObject(name);
  o.SetPosition(at);
  // The collider keeps its default size, a unit cube around the object, so a box at y 5 has its
  // top face at 5.5.
  o.AddComponent<pp::BoxCollider>();
  return o;
}

TEST(PhysicsTest, ScreenPointsMapToRaysThroughTheViewFrustum) {
  TestEngine t(720, 1280);
  GameObject& cam = TopCamera(t);
  const pp::Ray centre = pp::ScreenPointToRay(cam, {360, 640});
  ExpectNear(centre.origin, {0, 10, 0});
  ExpectNear(centre.direction, {0, -1, 0});
  // The top edge of the screen is half the vertical field of view away.
  const pp::Ray top = pp::ScreenPointToRay(cam, {360, 1280});
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, Vec3(0, -1, 0)))), 30, 1e-3);
  EXPECT_GT(top.direction.z, 0);  // screen up is the camera's up: world +z here
  // The field of view is vertical, so the sideways slope is scaled by the aspect ratio: tan(30°) *
  // 720 / 1280 is about 0.325.
  const pp::Ray right = pp::ScreenPointToRay(cam, {720, 640});
  EXPECT_NEAR(right.direction.x / -right.direction.y, std::tan(glm::radians(30.0f)) * 720 / 1280,
              1e-4);
}

TEST(PhysicsTest, WorldToScreenPointInvertsTheRay) {
  TestEngine t(720, 1280);
  GameObject& cam = TopCamera(t);
  // Turning about all three axes keeps an error in one rotation from hiding, as it could in the
  // straight-down view.
  cam.SetEulerAngles({70, 15, 5});
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 2), Vec3(-2, 1, 4), Vec3(3, -1, 5)}) {
    const Vec3 s = pp::WorldToScreenPoint(cam, p);
    const pp::Ray ray = pp::ScreenPointToRay(cam, {s.x, s.y});
    // The projected s.z is not the distance along the ray, so the length is measured from the
    // ray's origin to the point.
    const float along = glm::length(p - ray.origin);
    ExpectNear(ray.origin + ray.direction * along, p, 2e-3f);
    EXPECT_GT(s.z, 0);
  }
  // The z of a projected point is its depth in front of the camera in world units: 3 units forward
  // gives 3.
  EXPECT_NEAR(pp::WorldToScreenPoint(cam, cam.position() + cam.TransformDirection({0, 0, 3})).z, 3,
              1e-4);
}

TEST(PhysicsTest, RaycastHitsTheNearestActiveBoxWithinTheMaximumLength) {
  TestEngine t;
  GameObject& cam = TopCamera(t);
  GameObject& low = Box(t, "Low", {0, 0, 0});
  GameObject& high = Box(t, "High", {0, 5, 0});
  const pp::Ray ray = pp::ScreenPointToRay(cam, {360, 640});

  // The ray runs down from y 10 through both boxes. High's top face at 5.5 is met first, 10 - 5.5
  // = 4.5 away, although Low was created earlier.
  auto hit = pp::Raycast(ray, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), &high);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4);
  ExpectNear(hit->point, {0, 5.5f, 0});

  EXPECT_FALSE(pp::Raycast(ray, 4.4f));  // stops short of the top face
  high.SetActive(false);
  hit = pp::Raycast(ray, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), &low);
  EXPECT_FALSE(pp::Raycast(pp::Ray{{0, 10, 0}, {0, 1, 0}}, 100));  // looking away
}

TEST(PhysicsTest, RaycastUsesTheObjectsScaleRotationAndColliderCentre) {
  TestEngine t;
  // The unit box covers x 1..2 and the ray falls at x 0, so it misses. Scaled by 4 the box covers
  // -0.5..3.5 and is hit.
  GameObject& wide = Box(t, "Wide", {1.5f, 0, 0});
  const pp::Ray down{{0, 10, 0}, {0, -1, 0}};
  EXPECT_FALSE(pp::Raycast(down, 100));
  wide.SetLocalScale({4, 1, 1});
  EXPECT_TRUE(pp::Raycast(down, 100));
  // After the turn the box is 1 wide along x again, back to 1..2, so the ray misses once more.
  wide.SetEulerAngles({0, 90, 0});  // the long side now runs along z
  EXPECT_FALSE(pp::Raycast(down, 100));
  // The centre is in the object's local space and turns with it: -1.2 along local z moves the box
  // to x 0.3, where it covers -0.2..0.8 and meets the ray.
  wide.GetComponent<pp::BoxCollider>()->center = {0, 0, -1.2f};  // local z is world +x
  auto hit = pp::Raycast(down, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), &wide);
}

TEST(PhysicsTest, MainCameraPrefersTheActiveOneNamedMainCamera) {
  TestEngine t;
  EXPECT_EQ(pp::MainCamera(), nullptr);
  // Other is made first, so a search that took the first camera would return it and fail the check
  // for `main`.
  GameObject& other = TopCamera(t, "Other");
  GameObject& main = TopCamera(t, "Main Camera");
  t.world().CreateObject("Main Camera");  // no Camera component
  EXPECT_EQ(pp::MainCamera(), &main);
  main.SetActive(false);
  // With the named camera inactive, another active camera is used in its place, and the bare
  // object named "Main Camera" is still not taken.
  EXPECT_EQ(pp::MainCamera(), &other);
}

}  // namespace
