// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Every picture the game names, in its scenes and resources, is bound in the
// look's table: a renamed picture shows up here, not as a placeholder on
// screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "look/look.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

// The pictures the objects of the running scene draw.
void CollectPictures(pp::World& world, std::set<std::string>& names) {
  world.ForEach([&](pp::GameObject& obj) {
    if (auto* image = obj.GetComponent<pp::UiImage>()) names.insert(image->picture);
    if (auto* button = obj.GetComponent<pp::UiButton>(); button && !button->icon.empty())
      names.insert(button->icon);
    if (auto* sprite = obj.GetComponent<pp::SpriteRenderer>(); sprite && sprite->sprite)
      names.insert(sprite->sprite->name);
    if (auto* particles = obj.GetComponent<pp::ParticleSystem>()) names.insert(particles->texture);
    if (auto* mesh = obj.GetComponent<pp::MeshRenderer>()) {
      if (!mesh->kind.haloPicture.empty()) names.insert(mesh->kind.haloPicture);
      if (!mesh->kind.backPicture.empty()) names.insert(mesh->kind.backPicture);
    }
  });
}

TEST(LookTable, EveryPictureTheGameNamesIsBound) {
  pp::test::TestEngine t{720, 1280};
  RegisterGameContent(t.engine());
  std::set<std::string> names;
  for (const auto& [path, material] : t.engine().resources().materials())
    names.insert(material->name);
  for (const auto& [path, texture] : t.engine().resources().textures()) names.insert(texture->name);
  for (const char* scene : {"Start", "Menu", "MainGame"}) {
    t.world().LoadSceneNow(scene);
    t.Seconds(3);  // the board is dealt
    CollectPictures(t.world(), names);
  }
  for (const pp::MeshKind& kind :
       {look::TileKind(), look::MaskKind(), look::HintKind(), look::CardKind()}) {
    names.insert(kind.haloPicture.empty() ? kind.backPicture : kind.haloPicture);
  }
  names.erase("");  // a picture slot not filled yet
  const pp::Painters& painters = t.engine().painters();
  EXPECT_GT(names.size(), 100u);  // the 102 tile faces among them
  for (const std::string& name : names) {
    const pp::PictureLook* look = painters.Picture(name);
    ASSERT_NE(look, nullptr) << name << " has no painter";
    EXPECT_TRUE(look->paint) << name;
    // What a tile face names behind it is bound too.
    if (!look->back.empty()) {
      EXPECT_NE(painters.Picture(look->back), nullptr) << look->back;
    }
    if (!look->standIn.empty()) {
      EXPECT_NE(painters.Picture(look->standIn), nullptr) << look->standIn;
    }
  }
}

TEST(LookTable, EveryClipTheGameRegistersHasARecipe) {
  pp::test::TestEngine t{720, 1280};
  RegisterGameContent(t.engine());
  ASSERT_FALSE(t.engine().resources().clips().empty());
  for (const auto& [path, clip] : t.engine().resources().clips())
    EXPECT_EQ(t.engine().painters().sounds().count(clip->name), 1u) << path;
}

}  // namespace
