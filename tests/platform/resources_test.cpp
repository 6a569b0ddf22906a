// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Resources by path and template instancing.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::test::TestEngine;

TEST(ResourcesTest, MissingPathsGiveEmptyAndRegisteredOnesTheirValue) {
  TestEngine t;
  pp::Resources& r = t.engine().resources();
  r.AddMaterial("CellMaterials/Animal/qapng_08", {"qapng_08", {1, 0, 0, 1}});
  r.AddClip("Audio/Paired", {"Paired", 0.4f});
  r.AddSprite("Sprites/Bg", {"Bg", {2, 3}});
  r.AddTexture("Textures/Bar", {"Bar", 16, 8});
  // Each kind is looked up by itself under the full path, and a hit is a pointer to the registered
  // value.
  EXPECT_EQ(r.LoadMaterial("CellMaterials/Animal/qapng_08")->color, (pp::Color{1, 0, 0, 1}));
  EXPECT_EQ(r.LoadClip("Audio/Paired")->name, "Paired");
  EXPECT_EQ(r.LoadSprite("Sprites/Bg")->size, pp::Vec2(2, 3));
  EXPECT_EQ(r.LoadTexture("Textures/Bar")->width, 16);
  // A miss is a null pointer, for an unregistered path and for an empty one alike, so callers must
  // check before they dereference.
  EXPECT_EQ(r.LoadMaterial("CellMaterials/Animal/missing"), nullptr);
  EXPECT_EQ(r.LoadClip(""), nullptr);
  EXPECT_EQ(r.LoadSprite("Audio/Paired"), nullptr);  // a path of another kind
  EXPECT_EQ(r.LoadTexture("nope"), nullptr);
  EXPECT_EQ(r.LoadTemplate("Mjbox/MjboxBase"), nullptr);
  r.Clear();
  EXPECT_EQ(r.LoadClip("Audio/Paired"), nullptr);
}

TEST(ResourcesTest, InstantiateNamesTheRootAfterThePathAndPlacesItAfterTheBuild) {
  TestEngine t;
  pp::test::Journal j;
  pp::Resources& r = t.engine().resources();
  // The builder runs at Instantiate, not here; it captures the journal by reference, so the
  // journal must still exist then.
  r.AddTemplate("Mjbox/MjboxBase", [&](GameObject& root) {
    j.Add("build at " + std::to_string(root.position().x));
    pp::test::AddProbe(root, j, "Tile");
    root.SetLocalPosition({9, 9, 9});  // the instancing position wins
    t.world().CreateObject("Face", &root);
  });
  const pp::Quat faceUp = pp::EulerToQuat({-90, 180, 0});
  GameObject* tile = t.world().Instantiate(r.LoadTemplate("Mjbox/MjboxBase"), {1, 0, 2}, faceUp);
  ASSERT_NE(tile, nullptr);
  // The name is the part of the path after the last slash: "Mjbox/MjboxBase" gives "MjboxBase".
  EXPECT_EQ(tile->name(), "MjboxBase");
  EXPECT_EQ(tile->position(), pp::Vec3(1, 0, 2));
  EXPECT_EQ(tile->eulerAngles(), pp::Vec3(270, 180, 0));
  EXPECT_EQ(tile->parent(), nullptr);
  EXPECT_NE(tile->FindChild("Face"), nullptr);
  // The builder sees the root at the origin, since the asked position is applied after it. Awake
  // comes during instancing, with the tag already set; Start is absent because no frame has run.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"build at 0.000000", "Tile:Awake"}));
  // Null in gives null out, so the result of a failed LoadTemplate can be passed straight on.
  EXPECT_EQ(t.world().Instantiate(nullptr, {}, {}), nullptr);

  // A template without a builder still counts as registered and gives a bare, named object, unlike
  // a missing path.
  r.AddTemplate("Plain", nullptr);
  GameObject* plain = t.world().Instantiate(r.LoadTemplate("Plain"), {}, pp::Quat(1, 0, 0, 0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name(), "Plain");
}

}  // namespace
