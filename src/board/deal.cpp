// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Putting tiles on the board: a new deal, a resumed layout, the two selection
// masks, and the re-deal that also serves reshuffles.
#include <algorithm>
#include <vector>

#include "board/make_cube.hpp"
#include "board/move.hpp"

namespace {

const pp::Vec3 kFaceUp{-90, 180, 0};
const pp::Vec3 kFaceDown{90, 180, 0};

using board::At;

}  // namespace

std::string MakeCube::TileName(int index, int x, int y) {
  return std::string(board_names::kTilePrefix) + std::to_string(index) + ":" + std::to_string(x) +
         ":" + std::to_string(y);
}

// Both deal messages first copy the run from the shared state.
void MakeCube::CopyRun() {
  SelLevel0 = MenuScriptState::SelLevel;
  SelStep = MenuScriptState::SelStep;
  SelNewStep = MenuScriptState::SelNewStep;
  SelStyle = MenuScriptState::SelStyle;
}

void MakeCube::Start1() {
  CopyRun();
  SetLevel(SelLevel0);
  InitData(SelLevel0, SelStep);
  CreateCube(0);
  CreateMaskCube();
  RandomStartup(true);
  PlayScriptState::enPairAmounmt = CheckEnPairAmount();
  ReDealIfStuck();
}

void MakeCube::StartContinue() {
  CopyRun();
  SetLevel(SelLevel0);
  if (SelNewStep == 1) {
    // A stage dealt afresh starts on an empty grid: a stored layout set aside
    // as unusable may hold kinds where the new deal puts no tile, and they
    // would be stored again with its tiles at the next leave.
    CleanMem();
    InitData(SelLevel0, SelStep);
    CreateCube(0);
  } else {
    KeepStoredSize(ContinueColumns, ContinueRows);
    PlayScriptState::CardAmount = ContinueCube(0);
  }
  CreateMaskCube();
  RandomStartupContinueMode(true);
  PlayScriptState::enPairAmounmt = CheckEnPairAmount();
  ReDealIfStuck();
  if (PlayScriptState::CardAmount == 0) {
    // A stored board without a tile has nothing left to clear (an older file
    // may hold one): the stage counts as cleared, with nothing to turn up.
    pp::LogError("StartContinue: the stored board holds no tile; the stage counts as cleared");
    PlayScriptState::FinalFlag = final_flag::kBoardCleared;
    PlayScriptState::ReadyRunFlag = true;
  }
}

// A dealt or rebuilt board is still face down: dealing it again at once, face
// down, is the re-deal a match leaving no pair gets, without the wait. A board
// on which no two tiles share a kind can never link; it is left as it is.
void MakeCube::ReDealIfStuck() {
  if (PlayScriptState::enPairAmounmt > 0) return;
  std::vector<int> kinds;
  for (int y = 0; y < ExtDefMaxY; ++y)
    for (int x = 0; x < DefMaxX; ++x)
      if (childCubeObjIdx[At(x)][At(y)] > 0) kinds.push_back(childCubeObjType[At(x)][At(y)]);
  std::sort(kinds.begin(), kinds.end());
  if (std::adjacent_find(kinds.begin(), kinds.end()) == kinds.end()) return;
  ReDealForAPair(true);
}

void MakeCube::ReDealForAPair(bool flag) {
  const auto& heard = board::Listeners().redealt;
  board::Grids before;
  if (heard) before = GridsNow();
  for (int attempt = 0; attempt < 10; ++attempt) {
    RandomStartup(flag);
    PlayScriptState::enPairAmounmt = CheckEnPairAmount();
    if (PlayScriptState::enPairAmounmt > 0) break;
  }
  if (heard) heard(before, GridsNow());
}

// Tiles gone from `target` go, tiles back in it are made again face up in
// their cells (as a rebuilt board makes them), and every other tile slides to
// its cell in it; the grids become `target`'s, bit for bit.
void MakeCube::SetBoardTo(const board::Grids& target) {
  pp::World& world = pp::TheWorld();
  std::array<board::Cell, 500> was{}, will{};
  auto cellsOf = [](const board::CellGrid& index, std::array<board::Cell, 500>& at) {
    at.fill({-1, -1});
    for (int x = 0; x < board::kGridSize; ++x)
      for (int y = 0; y < board::kGridSize; ++y)
        if (const int j = index[At(x)][At(y)]; j > 0 && j < 500) at[At(j)] = {x, y};
  };
  cellsOf(childCubeObjIdx, was);
  cellsOf(target.index, will);
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kTileTemplate);
  for (int j = 1; j < 500; ++j) {
    const board::Cell from = was[At(j)], to = will[At(j)];
    if (to.x < 0) {
      if (from.x >= 0 && childCubeObj[At(j)]) world.Destroy(childCubeObj[At(j)].Get());
      if (from.x >= 0) childCubeObj[At(j)] = {};
      continue;
    }
    if (from.x < 0 || !childCubeObj[At(j)]) {
      PlaceTile(tmpl, j, to.x, to.y, target.kind[At(to.x)][At(to.y)], nullptr);
      continue;
    }
    pp::GameObject* tile = childCubeObj[At(j)].Get();
    childCubeObjNewPos[At(j)] = CellPosition(to.x, to.y);
    childCubeObjOrgPos[At(j)] = tile->position();
    childCubeObjDistance[At(j)] =
        pp::Distance(childCubeObjOrgPos[At(j)], childCubeObjNewPos[At(j)]);
    tile->SetName(TileName(j, to.x, to.y));
  }
  childCubeObjIdx = target.index;
  childCubeObjType = target.kind;
  int tiles = 0;
  for (int j = 1; j < 500; ++j) tiles += will[At(j)].x >= 0 ? 1 : 0;
  PlayScriptState::CardAmount = tiles;
  HideMaskCube0(0);
  HideMaskCube1(0);
  SeledCount = 0;
  if (childCubeHint0) world.Destroy(childCubeHint0.Get());
  if (childCubeHint1) world.Destroy(childCubeHint1.Get());
  ShowHintTime = 0;
  MoveSpeed = 4.0f;
  MoveTime = 0.5f;
  BusyTime = 0.3f;
  PlayScriptState::enPairAmounmt = CheckEnPairAmount();
}

void MakeCube::CleanMem() {
  for (int x = 0; x <= 17; ++x)
    for (int y = 0; y <= 17; ++y) childCubeObjType[At(x)][At(y)] = 0;
}

// One face-up tile of kind k in cell (x, y) with object index b; a dealt tile
// goes under "MjMast" (parent), a rebuilt one stays a root.
void MakeCube::PlaceTile(const pp::Template* tmpl, int b, int x, int y, int k,
                         pp::GameObject* parent) {
  const pp::Vec3 p = CellPosition(x, y);
  quatAng = pp::EulerToQuat(kFaceUp);
  pp::GameObject* tile = pp::TheWorld().Instantiate(tmpl, p, quatAng);
  quatAng = pp::Quat{1, 0, 0, 0};
  childCubeObj[At(b)] = tile;
  if (tile != nullptr) {
    tile->SetName(TileName(b, x, y));
    if (parent != nullptr) tile->SetParent(parent, true);
    tile->SetLocalScale({MasterScale, MasterScale, MasterScale * 0.5f});
  }
  childCubeObjOrgPos[At(b)] = p;
  childCubeObjIdx[At(x)][At(y)] = b;
  childCubeObjType[At(x)][At(y)] = k;
  ChangeMaterials(tile, k);
}

// Tiles are created row by row from cell (1, 1), object index 1 upwards, with
// the kinds of the deal list in order.
void MakeCube::CreateCube(int /*rel*/) {
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kTileTemplate);
  const auto& buf = MenuScriptState::TabDefBuf;
  int b = 1;
  for (int y = 1; y < ExtDefMaxY; ++y) {
    for (int x = 1; x <= DefMaxX - 1; ++x) {
      if (b > CardDefAmount || b > static_cast<int>(buf.size())) return;
      PlaceTile(tmpl, b, x, y, buf[At(b - 1)], MjMastObject.Get());
      ++b;
    }
  }
}

// Rebuilds the stored layout in childCubeObjType. Every cell keeps the object
// index its position gives, so gaps in the layout are gaps in the numbering.
int MakeCube::ContinueCube(int /*rel*/) {
  // The game only ever stores tiles inside the board; a damaged layout with
  // kinds in the ring or beyond would give tiles that no pass of the board
  // handles (a shift would copy them into two cells), so those are dropped.
  int dropped = 0;
  for (int x = 0; x <= 15; ++x)
    for (int y = 0; y <= 15; ++y) {
      const bool inside = x >= 1 && x < DefMaxX && y >= 1 && y < DefMaxY;
      if (!inside && childCubeObjType[At(x)][At(y)] != 0) {
        childCubeObjType[At(x)][At(y)] = 0;
        ++dropped;
      }
    }
  if (dropped > 0)
    pp::LogError("ContinueCube: " + std::to_string(dropped) +
                 " stored tiles outside the board dropped");
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kTileTemplate);
  int c = 0;
  for (int y = 1; y <= ExtDefMaxY - 1; ++y) {
    for (int x = 1; x <= DefMaxX - 1; ++x) {
      const int b = 1 + (y - 1) * (DefMaxX - 1) + (x - 1);
      const int k = childCubeObjType[At(x)][At(y)];
      if (k == 0) {
        childCubeObjIdx[At(x)][At(y)] = -1;
        continue;
      }
      PlaceTile(tmpl, b, x, y, k, nullptr);
      ++c;
    }
  }
  return c;
}

void MakeCube::CreateMaskCube() {
  pp::World& world = pp::TheWorld();
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kMaskTemplate);
  auto make = [&](int row, std::string_view name) -> pp::ObjectRef {
    quatAng = pp::EulerToQuat(kFaceUp);
    pp::GameObject* mask =
        world.Instantiate(tmpl, {CaleLocPointX(0), -MasterStepZ, CaleLocPointY(row)}, quatAng);
    quatAng = pp::Quat{1, 0, 0, 0};
    if (mask != nullptr) {
      mask->SetName(std::string(name));
      mask->SetActive(false);
    }
    return mask;
  };
  childCubeMask0 = make(0, board_names::kMask0);
  childCubeMask1 = make(1, board_names::kMask1);
}

// Deals the tiles again over the cells they occupy: the set of occupied cells
// stays, the tiles (each with its kind) are permuted among them and slide to
// their new places.
void MakeCube::RandomStartup(bool flag) {
  struct Record {
    int index = 0;
    int kind = 0;
  };
  std::array<Record, 1000> records{};
  int n = 0;
  for (int y = 0; y < ExtDefMaxY; ++y) {
    for (int x = 0; x < DefMaxX; ++x) {
      if (childCubeObjIdx[At(x)][At(y)] > 0 && n < static_cast<int>(records.size()))
        records[At(n++)] = {childCubeObjIdx[At(x)][At(y)], childCubeObjType[At(x)][At(y)]};
    }
  }
  // With no tile at all the draws still happen (the random sequence stays the
  // same), and swap the first unused record with itself.
  for (int i = 0; i < 500; ++i) {
    const int a = pp::RandomRange(n);
    const int b = pp::RandomRange(n);
    std::swap(records[At(a)], records[At(b)]);
  }
  int i = 0;
  for (int y = 0; y < ExtDefMaxY; ++y) {
    for (int x = 0; x < DefMaxX; ++x) {
      if (childCubeObjIdx[At(x)][At(y)] > 0 && i < n) {
        childCubeObjIdx[At(x)][At(y)] = records[At(i)].index;
        childCubeObjType[At(x)][At(y)] = records[At(i)].kind;
        ++i;
      }
    }
  }
  RandomStartupContinueMode(flag);
}

// Sends every tile from where it stands to its cell, renamed after the cell.
void MakeCube::RandomStartupContinueMode(bool flag) {
  for (int y = 0; y < ExtDefMaxY; ++y) {
    for (int x = 0; x < DefMaxX; ++x) {
      const int j = childCubeObjIdx[At(x)][At(y)];
      if (j <= 0) continue;
      const pp::Vec3 target = CellPosition(x, y);
      childCubeObjNewPos[At(j)] = target;
      pp::GameObject* tile = childCubeObj[At(j)].Get();
      if (tile == nullptr) continue;
      childCubeObjOrgPos[At(j)] = tile->position();
      childCubeObjDistance[At(j)] = pp::Distance(childCubeObjOrgPos[At(j)], target);
      tile->SetName(TileName(j, x, y));
      const bool faceDown = flag || y >= DefMaxY;
      tile->SetEulerAngles(faceDown ? kFaceDown : kFaceUp);
    }
  }
  MoveSpeed = 2.0f;
  MoveTime = 1.5f;
}
