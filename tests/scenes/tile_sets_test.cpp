// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Every place that lists the tile sets is built from the one list of
// state/tile_sets.hpp: the board's material names, the registered materials,
// the look's faces, backs and buttons, the menu's buttons, the run's names, a
// set's own stage background and the autoplayer's counts. A row added to the
// list that one of them misses fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/autoplay.hpp"
#include "board/make_cube.hpp"
#include "menu/menu_script.hpp"
#include "scenes/scenes.hpp"
#include "state/run_names.hpp"
#include "state/tile_sets.hpp"
#include "support/test_engine.hpp"

namespace {

using tile_sets::kList;

static_assert(std::tuple_size_v<decltype(app::AutoplayStats{}.stagesByStyle)> == tile_sets::kCount);
static_assert(std::tuple_size_v<decltype(MakeCube{}.TabDefMaterialsNames)> == tile_sets::kCount);

TEST(TileSets, EveryListOfSetsIsBuiltFromTheOneList) {
  pp::test::TestEngine t{720, 1280};
  RegisterGameContent(t.engine());
  const pp::Resources& resources = t.engine().resources();
  const pp::Painters& painters = t.engine().painters();
  const auto board = std::make_unique<MakeCube>();  // its constructor builds the name tables
  std::set<std::string> everyName;
  for (const tile_sets::Row& row : kList) {
    SCOPED_TRACE(row.name);
    const int set = tile_sets::NumberOf(row.set);
    const auto names = tile_sets::MaterialNames(row.set);
    EXPECT_EQ(board->TabDefMaterialsNames[static_cast<size_t>(set)], names);
    for (const std::string& name : names) {
      EXPECT_EQ(name.rfind(row.prefix, 0), 0u) << name;
      EXPECT_TRUE(everyName.insert(name).second) << name << " is in two sets";
      const auto material = resources.LoadMaterial(std::string(row.folder) + name);
      ASSERT_NE(material, nullptr) << name;
      EXPECT_EQ(material->name, name);
      const pp::PictureLook* face = painters.Picture(name);
      ASSERT_NE(face, nullptr) << name;
      EXPECT_EQ(face->back, row.tileBack) << name;
    }
    if (row.kinds == tile_sets::Kinds::Numbered)
      for (int skipped : row.skipped) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", skipped);
        EXPECT_EQ(everyName.count(std::string(row.prefix) + digits), 0u) << skipped;
      }
    EXPECT_NE(painters.Picture(row.tileBack), nullptr);
    EXPECT_NE(painters.Picture(row.buttonPicture), nullptr);
    if (row.stageBackground) {
      const auto sprite = resources.LoadSprite(row.stageBackground);
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->name, row.stagePicture);
      EXPECT_NE(painters.Picture(row.stagePicture), nullptr);
    }
    EXPECT_STREQ(run_names::TileSet(set), row.name);
  }
  EXPECT_EQ(everyName.size(), static_cast<size_t>(tile_sets::kCount * tile_sets::kKinds));

  // The menu shows a button per set, in the list's order down the page; each
  // chooses its set.
  t.world().LoadSceneNow("Menu");
  t.Frames(1);
  MenuScript* menu =
      t.world().Find(std::string(MenuScript::kController.path()))->GetComponent<MenuScript>();
  float above = 1e9f;
  for (const tile_sets::Row& row : kList) {
    SCOPED_TRACE(row.name);
    const int set = tile_sets::NumberOf(row.set);
    pp::GameObject* button =
        t.world().Find(std::string(MenuScript::kCanvas.path()) + "/" + row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(menu->PbPlaySets[static_cast<size_t>(set)].Get(), button);
    EXPECT_EQ(button->GetComponent<pp::UiImage>()->picture, row.buttonPicture);
    EXPECT_LT(button->position().y, above);
    above = button->position().y;
    button->GetComponent<pp::UiButton>()->onClick();
    EXPECT_EQ(MenuScriptState::SelStyle, set);
    menu->OnButtonHome();
  }
}

// A number outside the list (an old or damaged stored run) shows the set the
// board has always shown for it.
TEST(TileSets, ANumberOutsideTheListShowsTheAnimalSet) {
  for (int style : {-1, tile_sets::kCount, 99})
    EXPECT_EQ(tile_sets::RowOfNumber(style).set, tile_sets::TileSet::Animal) << style;
  for (const tile_sets::Row& row : kList)
    EXPECT_EQ(tile_sets::RowOfNumber(tile_sets::NumberOf(row.set)).set, row.set);
}

}  // namespace
