// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The world's change count and each object's last change, which a window
// reads to tell that a frame needs no building.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/components.hpp"
#include "platform/ui.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::Vec3;
using pp::test::TestEngine;

// Changes an object in many small ways and checks which of them raise the world's change count. An
// object's lastChange() is compared with an earlier reading of changes(): a higher value means it
// has changed since. The table pairs real changes with writes of the value already there, which
// must not mark. The second test covers what reaches beyond the object called: parents and
// children, creation, destruction and quiet frames.
TEST(ChangeMarksTest, EveryDrawnChangeIsMarkedOnItsObjectAndNothingElse) {
  struct Case {
    const char* what;
    // obj gets the change. other stands by, serves as the new parent in one case, and must stay
    // unmarked there too.
    std::function<void(GameObject& obj, GameObject& other)> change;
    // Whether the world's count and the object's own mark must both rise; if false, neither may.
    bool marks;
  };
  const std::vector<Case> cases = {
      {"local position",
       [](GameObject& o, GameObject&) {
         o.SetLocalPosition({1, 2, 3});
       },
       true},
      {"the same local position",
       [](GameObject& o, GameObject&) { o.SetLocalPosition(o.localPosition()); }, false},
      {"world position",
       [](GameObject& o, GameObject&) {
         o.SetPosition({0, 1, 0});
       },
       true},
      {"rotation",
       [](GameObject& o, GameObject&) {
         // Even a turn this small counts as a change.
         o.Rotate({0, 0, 0.01f});
       },
       true},
      {"the same rotation",
       [](GameObject& o, GameObject&) { o.SetLocalRotation(o.localRotation()); }, false},
      {"scale",
       [](GameObject& o, GameObject&) {
         o.SetLocalScale({2, 1, 1});
       },
       true},
      {"the same scale", [](GameObject& o, GameObject&) { o.SetLocalScale(o.localScale()); },
       false},
      {"active flag", [](GameObject& o, GameObject&) { o.SetActive(false); }, true},
      {"the same active flag", [](GameObject& o, GameObject&) { o.SetActive(true); }, false},
      {"parent", [](GameObject& o, GameObject& p) { o.SetParent(&p); }, true},
      {"a component", [](GameObject& o, GameObject&) { o.AddComponent<pp::UiRect>(); }, true},
      {"a text", [](GameObject& o, GameObject&) { o.GetComponent<pp::UiText>()->SetText("b"); },
       true},
      {"the same text",
       [](GameObject& o, GameObject&) { o.GetComponent<pp::UiText>()->SetText("a"); }, false},
      {"a text's mesh",
       [](GameObject& o, GameObject&) { o.GetComponent<pp::UiText>()->RebuildMesh(); }, true},
      {"a line's point",
       [](GameObject& o, GameObject&) {
         // Index 1 exists because the set-up gives the line two points. Point 0 still has its
         // default position, so the next case can write the same value again.
         o.GetComponent<pp::LineRenderer>()->SetPosition(1, {1, 0, 0});
       },
       true},
      {"the same point",
       [](GameObject& o, GameObject&) { o.GetComponent<pp::LineRenderer>()->SetPosition(0, {}); },
       false},
      {"a field written directly",
       [](GameObject& o, GameObject&) {
         o.GetComponent<pp::LineRenderer>()->color = pp::Color{1, 0, 0, 1};
         // color is a plain field with no setter to do the marking, so whoever writes it has to
         // mark the object; otherwise a window could go on showing the old colour.
         o.MarkChanged();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    GameObject& other = t.world().CreateObject("Other");
    GameObject& obj = t.world().CreateObject("Obj");
    // The starting text, which one case changes to "b" and another sets to "a" again.
    obj.AddComponent<pp::UiText>().SetText("a");
    obj.AddComponent<pp::LineRenderer>().SetPositionCount(2);
    // Lets a frame finish the work left by the set-up, such as building the new text's mesh,
    // before the counts are read.
    t.Frames(1);
    const std::uint64_t before = t.world().changes();
    const std::uint64_t otherBefore = other.lastChange();
    // The object's mark must not start out ahead of the world's count, or the comparison after the
    // change could pass by itself.
    ASSERT_LE(obj.lastChange(), before);
    c.change(obj, other);
    EXPECT_EQ(t.world().changes() > before, c.marks);
    EXPECT_EQ(obj.lastChange() > before, c.marks);
    EXPECT_EQ(other.lastChange(), otherBefore);  // the other object is left alone
  }
}

TEST(ChangeMarksTest, AChildChangesWithItsParentAndObjectsComingAndGoingAreMarked) {
  TestEngine t;
  GameObject& parent = t.world().CreateObject("Parent");
  GameObject& child = t.world().CreateObject("Child", &parent);
  t.Frames(1);
  std::uint64_t before = t.world().changes();
  // The child is not touched itself, but it moves with its parent, so its own mark has to rise as
  // well.
  parent.SetLocalPosition({0, 5, 0});
  EXPECT_GT(child.lastChange(), before);
  before = t.world().changes();
  GameObject& fresh = t.world().CreateObject("Fresh");
  EXPECT_GT(t.world().changes(), before);
  EXPECT_GT(fresh.lastChange(), before);
  before = t.world().changes();
  // Destruction is carried out during a frame, so the count is read after one has run.
  t.world().Destroy(&fresh);
  t.Frames(1);
  EXPECT_GT(t.world().changes(), before);
  // A frame that changes nothing leaves the count where it was.
  before = t.world().changes();
  // Running frames marks nothing by itself. If it did, a window could never skip building one.
  t.Frames(3);
  EXPECT_EQ(t.world().changes(), before);
}

}  // namespace
