// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the scripted mode sees of the board: its grids and tiles, its live
// fields and the link line's, and where a cell appears on the screen.
#include "app/dumps.hpp"
#include "board/draw_line_proc.hpp"
#include "board/make_cube.hpp"
#include "platform/physics.hpp"

using nlohmann::json;

namespace {

// The engine is tested before TheWorld() is called, so a dump asked for without an engine gets
// null instead of reaching for a world. Callers also get null when the scene has no such object.
pp::GameObject* Scripts() {
  if (!pp::Engine::Exists()) return nullptr;
  return pp::TheWorld().Find(messages::kScripts);
}

MakeCube* Board() {
  pp::GameObject* scripts = Scripts();
  return scripts ? scripts->GetComponent<MakeCube>() : nullptr;
}

// Rows y = 0..DefMaxY, each the cells x = 0..DefMaxX.
json GridByRow(const Grid50& grid) {
  // The grids are stored as grid[x][y] but written row by row, so cell (3, 2) is found at
  // rows[2][3]. The extra bound of 50 keeps the reads inside the grid should the board limits ever
  // exceed it.
  json rows = json::array();
  for (int y = 0; y <= MakeCube::DefMaxY && y < 50; ++y) {
    json row = json::array();
    for (int x = 0; x <= MakeCube::DefMaxX && x < 50; ++x)
      row.push_back(grid[static_cast<size_t>(x)][static_cast<size_t>(y)]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

json DumpBoard() {
  const MakeCube* board = Board();
  // A null pointer converts to JSON null, which tells a missing board apart from an empty one.
  if (board == nullptr) return nullptr;
  json out = json::object();
  out["DefMaxX"] = MakeCube::DefMaxX;
  out["DefMaxY"] = MakeCube::DefMaxY;
  out["ExtDefMaxY"] = board->ExtDefMaxY;
  out["CardDefAmount"] = board->CardDefAmount;
  out["kinds"] = GridByRow(MakeCube::childCubeObjType);
  out["indices"] = GridByRow(MakeCube::childCubeObjIdx);
  json tiles = json::array();
  // This walks the full 50 by 50 grid, not just the board's limits as GridByRow does, so a tile
  // standing outside them is still listed. The order is row by row, x fastest.
  for (size_t y = 0; y < 50; ++y) {
    for (size_t x = 0; x < 50; ++x) {
      // The index grid holds a slot number in childCubeObj. Zero or less means no tile, and a
      // number past the end of the list is skipped before it can be used as a subscript.
      const int j = MakeCube::childCubeObjIdx[x][y];
      if (j <= 0 || j >= static_cast<int>(MakeCube::childCubeObj.size())) continue;
      const pp::GameObject* tile = MakeCube::childCubeObj[static_cast<size_t>(j)].Get();
      // A slot may still be set in the grid while its handle no longer leads to an object; such a
      // cell shows in "indices" but not in "tiles".
      if (tile == nullptr) continue;
      // "cell" is [x, y], the opposite order to the row-then-column subscripts of "kinds" and
      // "indices".
      tiles.push_back(json{{"name", tile->name()},
                           {"cell", json::array({x, y})},
                           {"position", DumpVec3(tile->position())},
                           {"euler", DumpVec3(tile->eulerAngles())}});
    }
  }
  out["tiles"] = std::move(tiles);
  return out;
}

void DumpBoardFields(json& s) {
  // The object is looked up here rather than through Board() because the link line's component is
  // fetched from it as well.
  pp::GameObject* scripts = Scripts();
  const MakeCube* b = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
  if (b == nullptr) return;
  s["MakeCube.MoveType"] = b->MoveType;
  s["MakeCube.MoveTime"] = DumpFloat(b->MoveTime);
  s["MakeCube.SeledCount"] = MakeCube::SeledCount;
  s["MakeCube.enPairHitX1"] = b->enPairHitX1;
  s["MakeCube.enPairHitY1"] = b->enPairHitY1;
  s["MakeCube.enPairHitX2"] = b->enPairHitX2;
  s["MakeCube.enPairHitY2"] = b->enPairHitY2;
  s["MakeCube.enPairSel1"] = b->enPairSel1;
  s["MakeCube.enPairSel2"] = b->enPairSel2;
  s["MakeCube.TrackPos0"] = DumpVec3(b->TrackPos0);
  s["MakeCube.TrackPos1"] = DumpVec3(b->TrackPos1);
  s["MakeCube.TrackPosCount"] = b->TrackPosCount;
  s["MakeCube.PairIntervalTime"] = DumpFloat(b->PairIntervalTime);
  s["MakeCube.StartCheckEnPairAmountTime"] = DumpFloat(b->StartCheckEnPairAmountTime);
  s["MakeCube.AllObjRotateCount"] = b->AllObjRotateCount;
  s["MakeCube.SoundBusy"] = b->SoundBusy;
  s["MakeCube.MasterStepX"] = DumpFloat(b->MasterStepX);
  s["MakeCube.MasterStepY"] = DumpFloat(b->MasterStepY);
  s["MakeCube.MasterStepZ"] = DumpFloat(b->MasterStepZ);
  s["MakeCube.MasterScale"] = DumpFloat(b->MasterScale);
  s["MakeCube.ScreenOffsetY"] = DumpFloat(b->ScreenOffsetY);
  s["MakeCube.RateWH"] = DumpFloat(b->RateWH);
  // `scripts` cannot be null at this point, since a board was found on it. The line's keys are
  // left out when the component is absent.
  if (const DrawLineProc* line = scripts->GetComponent<DrawLineProc>()) {
    s["DrawLineProc.DrawLineTime0"] = DumpFloat(line->DrawLineTime0);
    s["DrawLineProc.DrawLineTime1"] = DumpFloat(line->DrawLineTime1);
    s["DrawLineProc.LineWidth"] = DumpFloat(line->LineWidth);
    s["DrawLineProc.LineTime"] = DumpFloat(line->LineTime);
    s["DrawLineProc.v0"] = DumpVec3(line->v0);
    s["DrawLineProc.v1"] = DumpVec3(line->v1);
    s["DrawLineProc.v2"] = DumpVec3(line->v2);
    s["DrawLineProc.v3"] = DumpVec3(line->v3);
  }
}

// `out` is written only on success, so a caller must not read it after false. The projected z is
// dropped, as a tap needs just x and y.
bool CellScreenPoint(int x, int y, pp::Vec2& out) {
  const MakeCube* board = Board();
  if (board == nullptr) return false;
  const pp::GameObject* camera = pp::MainCamera();
  if (camera == nullptr) return false;
  const pp::Vec3 screen = pp::WorldToScreenPoint(*camera, board->CellPosition(x, y));
  out = pp::Vec2{screen.x, screen.y};
  return true;
}
