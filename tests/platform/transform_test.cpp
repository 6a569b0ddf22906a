// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// World space, Euler angles and parenting.
#include <gtest/gtest.h>

#include <cmath>

#include "support/test_engine.hpp"

namespace {

using pp::EulerToQuat;
using pp::GameObject;
using pp::Quat;
using pp::QuatToEuler;
using pp::Vec3;
using pp::test::TestEngine;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same orientation (q and -q are one rotation).
void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST(TransformTest, EulerAnglesReadBackInTheirCanonicalRanges) {
  struct Case {
    Vec3 in, out;
  };
  // Angles come back from 0 up to but not including 360, so -30 reads 330. An x past the vertical
  // is folded back: {180, 0, 0} is the same rotation as {0, 180, 180}, and the second form is the
  // one returned.
  for (const Case& c : {
           Case{{0, 0, 0}, {0, 0, 0}},
           Case{{30, 40, 50}, {30, 40, 50}},
           Case{{-30, -40, -50}, {330, 320, 310}},
           Case{{-90, 180, 0}, {270, 180, 0}},
           Case{{270, 180, 0}, {270, 180, 0}},
           Case{{90, 180, 0}, {90, 180, 0}},
           Case{{90, 0, 0}, {90, 0, 0}},
           Case{{-90, 0, 0}, {270, 0, 0}},
           Case{{0, 360, 0}, {0, 0, 0}},
           Case{{0, 0, 720}, {0, 0, 0}},
           Case{{45, 90, 135}, {45, 90, 135}},
           Case{{89, 10, 20}, {89, 10, 20}},
           Case{{180, 0, 0}, {0, 180, 180}},
           Case{{0, -90, 0}, {0, 270, 0}},
       }) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vec3 e = QuatToEuler(EulerToQuat(c.in));
    EXPECT_EQ(e, c.out);  // whole degrees come back whole, not 29.999998
    // Minus zero equals zero, so the comparison above would let it through; the sign bit has to be
    // checked by itself.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(std::signbit(e[k]));
    // Tidying the angles must not change the rotation they stand for.
    ExpectSameRotation(EulerToQuat(e), EulerToQuat(c.in));
  }
}

TEST(TransformTest, FaceUpTileReadsBackExactly) {
  // With x at 90 or 270 the y and z turns share one axis, so only their combination can be
  // recovered. The reading puts all of it in y and leaves z at 0.
  for (Vec3 in : {Vec3(-90, 180, 0), Vec3(270, 180, 0), Vec3(-90.000001f, 180, 0)}) {
    const Vec3 e = QuatToEuler(EulerToQuat(in));
    EXPECT_EQ(e, Vec3(270, 180, 0));
  }
  // Also through an object whose rotation went through parenting maths.
  TestEngine t;
  GameObject& parent = t.world().CreateObject("P");
  parent.SetEulerAngles({0, 33, 0});
  GameObject& tile = t.world().CreateObject("Tile", &parent);
  // World angles set under a parent turned by 33 degrees are stored relative to it, and
  // unparenting turns them back. The rounding this adds must not show in the angles read.
  tile.SetEulerAngles({-90, 180, 0});
  tile.SetParent(nullptr);
  EXPECT_EQ(tile.eulerAngles(), Vec3(270, 180, 0));
}

TEST(TransformTest, EulerAnglesApplyZThenXThenYAboutFixedAxes) {
  ExpectNear(EulerToQuat({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(EulerToQuat({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
  const Quat q = EulerToQuat({20, 30, 40});
  // In a quaternion product the rightmost factor acts first: z, then x, then y.
  const Quat byAxes = EulerToQuat({0, 30, 0}) * EulerToQuat({20, 0, 0}) * EulerToQuat({0, 0, 40});
  ExpectSameRotation(q, byAxes);
}

TEST(TransformTest, RotateAndTranslateInOwnOrWorldAxes) {
  TestEngine t;
  GameObject& o = t.world().CreateObject("O");
  o.SetEulerAngles({0, 90, 0});  // own forward is world +x
  // Without a space argument the move is along the object's own axes, so 2 forward becomes 2 along
  // world x.
  o.Translate({0, 0, 2});
  ExpectNear(o.position(), {2, 0, 0});
  o.Translate({0, 0, 2}, pp::Space::World);
  ExpectNear(o.position(), {2, 0, 2});

  const Quat start = o.rotation();
  o.Rotate({90, 0, 0});
  // A turn about the object's own axes multiplies on the right, one about world axes on the left.
  // The start rotation is restored in between so that both are measured from the same place.
  ExpectSameRotation(o.rotation(), start * EulerToQuat({90, 0, 0}));
  o.SetRotation(start);
  o.Rotate({90, 0, 0}, pp::Space::World);
  ExpectSameRotation(o.rotation(), EulerToQuat({90, 0, 0}) * start);
}

TEST(TransformTest, ChildWorldTransformFollowsTheChain) {
  TestEngine t;
  GameObject& p = t.world().CreateObject("P");
  p.SetLocalPosition({1, 2, 3});
  p.SetEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  GameObject& c = t.world().CreateObject("C", &p);
  c.SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: {0, 0, 1} doubles to {0, 0, 2}, turns to {2, 0, 0},
  // and with {1, 2, 3} added gives {3, 2, 3}.
  ExpectNear(c.position(), {3, 2, 3});
  ExpectNear(c.lossyScale(), {2, 2, 2});
  ExpectNear(p.TransformPoint({0, 1, 0}), {1, 4, 3});
  // A direction is only rotated: neither the scale of 2 nor the position enters, and its length
  // stays 1.
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
  c.SetPosition({0, 0, 0});
  ExpectNear(c.position(), {0, 0, 0});
}

TEST(TransformTest, AChildFollowsEveryLaterChangeOfItsChain) {
  // World matrices are kept between changes: each change of any link must
  // show in the child's next read.
  TestEngine t;
  GameObject& g = t.world().CreateObject("G");
  GameObject& p = t.world().CreateObject("P", &g);
  GameObject& c = t.world().CreateObject("C", &p);
  c.SetLocalPosition({0, 0, 1});
  ExpectNear(c.position(), {0, 0, 1});
  g.SetLocalPosition({5, 0, 0});
  ExpectNear(c.position(), {5, 0, 1});
  p.SetLocalRotation(EulerToQuat({0, 90, 0}));
  // The turn of p carries {0, 0, 1} to {1, 0, 0}, and g adds 5 along x.
  ExpectNear(c.position(), {6, 0, 0});
  g.SetLocalScale({2, 2, 2});
  // The scale of g stretches the offset below it but not its own position: 5 + 2 * 1 = 7.
  ExpectNear(c.position(), {7, 0, 0});
  // One unit further along c's z doubles that offset: 5 + 2 * 2 = 9.
  ExpectNear(c.TransformPoint({0, 0, 1}), {9, 0, 0});
  // p keeps its local values, so g's offset and scale drop out and only p's turn is left.
  p.SetParent(nullptr, /*keepWorldPosition=*/false);
  ExpectNear(c.position(), {1, 0, 0});
  g.Translate({0, 3, 0}, pp::Space::World);
  ExpectNear(c.position(), {1, 0, 0});  // no longer g's
  p.SetParent(&g, /*keepWorldPosition=*/false);
  // Back under g, which has moved up meanwhile: {5, 3, 0} plus the doubled offset {2, 0, 0}.
  ExpectNear(c.position(), {7, 3, 0});
}

TEST(TransformTest, SetParentKeepsTheWorldTransformOrTheLocalOne) {
  TestEngine t;
  GameObject& p = t.world().CreateObject("P");
  p.SetLocalPosition({5, 0, 0});
  p.SetEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 1, 1});
  GameObject& o = t.world().CreateObject("O");
  o.SetLocalPosition({1, 1, 1});
  o.SetEulerAngles({10, 20, 30});
  const Quat rot = o.rotation();

  // Keeping the world transform is the default, so the local one is recomputed: {1, 1, 1} less {5,
  // 0, 0} is {-4, 1, 1}, turned back by 90 about z {1, 4, 1}, and divided by the scale {0.5, 4,
  // 1}.
  o.SetParent(&p);
  EXPECT_EQ(o.parent(), &p);
  ExpectNear(o.position(), {1, 1, 1});
  ExpectSameRotation(o.rotation(), rot);
  ExpectNear(o.lossyScale(), {1, 1, 1});
  EXPECT_EQ(p.children().size(), 1u);

  GameObject& q = t.world().CreateObject("Q");
  const Vec3 local = o.localPosition();
  o.SetParent(&q, false);
  ExpectNear(o.localPosition(), local);
  EXPECT_TRUE(p.children().empty());

  o.SetParent(nullptr);
  EXPECT_EQ(o.parent(), nullptr);
  // An object that loses its parent joins the end of the root list.
  EXPECT_EQ(t.world().Roots().back(), &o);
}

TEST(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
  TestEngine t;
  GameObject& a = t.world().CreateObject("A");
  GameObject& b = t.world().CreateObject("B", &a);
  // b is already below a, so this would close a loop with no root above it. Both calls are refused
  // and the hierarchy stays as it was.
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(TransformTest, MoveTowardsNeverOvershoots) {
  struct Case {
    Vec3 from, to;
    float step;
    Vec3 expected;
  };
  // The step is a distance, not a fraction: 2.5 of the 5 units to {3, 4, 0} gives the halfway
  // point. Equal points have no direction to move in and must still give the point itself.
  for (const Case& c :
       {Case{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, Case{{0, 0, 0}, {10, 0, 0}, 30, {10, 0, 0}},
        Case{{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}}, Case{{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        Case{{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}}}) {
    ExpectNear(pp::MoveTowards(c.from, c.to, c.step), c.expected);
  }
  EXPECT_FLOAT_EQ(pp::Distance({0, 0, 0}, {3, 4, 0}), 5);
}

}  // namespace
