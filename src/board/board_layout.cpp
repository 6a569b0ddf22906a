// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Board sizes by difficulty and screen shape, cell positions, deal
// composition and the pictures of the three tile sets.
#include <algorithm>
#include <cstdio>

#include "board/make_cube.hpp"
#include "state/tile_sets.hpp"

MakeCube::MakeCube() {
  for (const tile_sets::Row& row : tile_sets::kList)
    TabDefMaterialsNames[static_cast<size_t>(tile_sets::NumberOf(row.set))] =
        tile_sets::MaterialNames(row.set);
}

void MakeCube::Awake() {
  childCubeObj.fill({});
  childCubeObjRotateTime.fill(0);
  childCubeObjDelayTime.fill(0);
  childCubeObjRotateBackTime.fill(0);
  childCubeObjDelayBackTime.fill(0);
  childCubeObjOrgPos.fill({0, 0, 0});
  childCubeObjNewPos.fill({0, 0, 0});
  childCubeObjDistance.fill(0);
  childCubeObjIdx = {};
  childCubeObjType = {};
  LocChkTab = {};
  TabDef = {};
  AllObjRotateCount = 0;
  // A new board starts with nothing pending: a re-deal, a touch guard, a hint
  // or a selection left by the board of the previous scene would act on this one.
  RepTime = 0;
  BusyTime = 0;
  ShowHintTime = 0;
  SeledCount = 0;
}

void MakeCube::Start() {
  RateWH = static_cast<float>(pp::ScreenWidth()) / static_cast<float>(pp::ScreenHeight());
  pp::World& world = pp::TheWorld();
  ScriptsManager = world.Find(messages::kScripts);
  MjMastObject = world.Find(board_names::kMjMast);
  CleanMem();
  if (RateWH >= 0.74f)
    ScreenOffsetY = -0.015f;
  else if (RateWH >= 0.63f)
    ScreenOffsetY = 0.03f;
  else if (RateWH >= 0.62f)
    ScreenOffsetY = 0.1f;
  else if (RateWH >= 0.51f)
    ScreenOffsetY = 0.15f;
  else
    ScreenOffsetY = 0.2f;
  SoundBusy = false;
  StartRunTime = 0.5f;
}

// Medium and hard boards follow the screen's shape. These comparisons are
// strict where the offset table above is not: a screen of exactly 0.74 gets
// the 12 x 11 board.
void MakeCube::SetLevel(int rel) {
  int columns = 8, rows = 8;
  if (rel != difficulty::kEasy) {
    if (RateWH > 0.74f) {
      columns = 12, rows = 10;
    } else if (RateWH > 0.63f) {
      columns = 12, rows = 11;
    } else {
      columns = 10, rows = 11;
      if (RateWH < 0.51f) {
        MasterStepX *= 0.9f;
        MasterStepY *= 0.9f;
        MasterStepZ *= 0.9f;
        MasterScale = 0.9f;
      }
    }
  }
  CardDefAmount = columns * rows;
  DefMaxX = columns + 1;
  DefMaxY = rows + 1;
  ExtDefMaxY = 21;
}

// The screen picked this board's size in SetLevel; a stored board of another
// size (another window shape at the time) is rebuilt at its own size, so no
// stored tile falls outside it. It is laid out at this screen's pitches, made
// smaller where it is wider or taller than the board this screen would deal.
void MakeCube::KeepStoredSize(int columns, int rows) {
  if (columns == 0 && rows == 0) return;  // stored by an older game: the screen decides
  static constexpr std::pair<int, int> kDealtSizes[] = {{8, 8}, {12, 10}, {12, 11}, {10, 11}};
  const bool dealt = std::any_of(std::begin(kDealtSizes), std::end(kDealtSizes),
                                 [&](auto s) { return s.first == columns && s.second == rows; });
  if (!dealt) {
    pp::LogError("StartContinue: stored board size " + std::to_string(columns) + " x " +
                 std::to_string(rows) + " is not one the game deals; the screen decides");
    return;
  }
  const int ownColumns = DefMaxX - 1, ownRows = DefMaxY - 1;
  if (columns == ownColumns && rows == ownRows) return;
  const float fit = std::min({1.0f, static_cast<float>(ownColumns) / static_cast<float>(columns),
                              static_cast<float>(ownRows) / static_cast<float>(rows)});
  MasterStepX *= fit;
  MasterStepY *= fit;
  MasterStepZ *= fit;
  MasterScale *= fit;
  CardDefAmount = columns * rows;
  DefMaxX = columns + 1;
  DefMaxY = rows + 1;
}

// Fills the deal list with whole pairs of the first kinds of a shuffled kind
// list and shuffles it. The random draws happen in a fixed order (a before
// b), so one seed always gives one deal.
void MakeCube::InitData(int rel, int rem) {
  const int kinds =
      MaxCardStyle[static_cast<size_t>(difficulty::IsDifficulty(rel) ? rel : difficulty::kEasy)];
  std::array<int, 50> kindList{};
  for (int i = 0; i < kinds; ++i)
    kindList[static_cast<size_t>(i)] = TabDefInit[static_cast<size_t>(i)];
  for (int i = 0; i < 200; ++i) {
    const int a = pp::RandomRange(kinds);
    const int b = pp::RandomRange(kinds);
    std::swap(kindList[static_cast<size_t>(a)], kindList[static_cast<size_t>(b)]);
  }
  const int copies =
      (rel == difficulty::kEasy || rel == difficulty::kMedium) && rem >= 0 && rem <= 2 ? 6 : 4;

  auto& buf = MenuScriptState::TabDefBuf;
  const int amount = std::min(CardDefAmount, static_cast<int>(buf.size()));
  int pos = 0;
  for (int pass = 0; pass < 10 && pos < amount; ++pass) {
    for (int i = 0; i < kinds && pos < amount; ++i) {
      for (int c = 0; c < copies && pos < amount; ++c)
        buf[static_cast<size_t>(pos++)] = kindList[static_cast<size_t>(i)];
    }
  }
  PlayScriptState::CardAmount = CardDefAmount;
  for (int i = 0; i < 1000; ++i) {
    const int a = pp::RandomRange(CardDefAmount);
    const int b = pp::RandomRange(CardDefAmount);
    std::swap(buf[static_cast<size_t>(a)], buf[static_cast<size_t>(b)]);
  }
}

float MakeCube::CaleLocPointX(int rex) const {
  const float h = DefMaxX % 2 != 0 ? 0.5f : 1.0f;
  return MasterStepX * (static_cast<float>(rex - 1 - DefMaxX / 2) + h);
}

float MakeCube::CaleLocPointY(int rey) const {
  return ScreenOffsetY + MasterStepY * (static_cast<float>(rey - 1 - DefMaxY / 2) + 0.85f);
}

pp::Vec3 MakeCube::CellPosition(int x, int y) const {
  return pp::Vec3{CaleLocPointX(x), 0, CaleLocPointY(y)};
}

void MakeCube::ChangeMaterials(pp::GameObject* obj, int rem) {
  int found = -1;
  for (int i = 0; i < 34; ++i) {
    if (TabDefInit[static_cast<size_t>(i)] == rem) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    pp::LogError(std::string(board_names::kLogNoMaterial));
    return;
  }
  if (obj == nullptr) return;
  auto* renderer = obj->GetComponent<pp::MeshRenderer>();
  if (renderer == nullptr) return;
  const tile_sets::Row& set = tile_sets::RowOfNumber(SelStyle);
  const std::string path = std::string(set.folder) +
                           TabDefMaterialsNames[static_cast<size_t>(tile_sets::NumberOf(set.set))]
                                               [static_cast<size_t>(found)];
  // A picture that is not among the resources leaves the slot empty.
  const auto material = pp::E().resources().LoadMaterial(path);
  if (renderer->materials.empty()) renderer->materials.resize(1);
  renderer->materials[0] = material ? *material : pp::Material{};
  renderer->gameObject().MarkChanged();
}

std::span<const pp::MessageEntry> MakeCube::Messages() const {
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&MakeCube::Start1>(messages::kStart1),
      pp::Handle<&MakeCube::StartContinue>(messages::kStartContinue),
      pp::Handle<&MakeCube::SeledObject>(messages::kSeledObject),
      pp::Handle<&MakeCube::SetHint>(messages::kSetHint),
      pp::Handle<&MakeCube::SetReshuffle>(messages::kSetReshuffle),
  };
  return kMessages;
}
