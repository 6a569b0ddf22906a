// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Touches on tiles: the first selection, a non-matching second touch, and a
// match with its line, sound, score, effects, emptied cells and shift.
#include "board/make_cube.hpp"
#include "board/move.hpp"
#include "platform/countdown.hpp"
#include "platform/engine.hpp"

namespace {

using board::At;

// A wrong second tile shows it: both tiles flash red (a selection frame in red
// over each, gone after a moment) besides the second it costs.
constexpr float kMismatchFlashTime = 0.35f;
constexpr pp::Color kMismatchRed{0.92f, 0.12f, 0.1f, 1};

void FlashMismatch(pp::Vec3 first, pp::Vec3 second, pp::Quat faceUp) {
  pp::World& world = pp::TheWorld();
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kMaskTemplate);
  if (tmpl == nullptr) return;
  for (const pp::Vec3& at : {first, second}) {
    pp::GameObject* flash = world.Instantiate(tmpl, at, faceUp);
    if (flash == nullptr) continue;
    flash->SetName(std::string(board_names::kMismatchFlash));
    if (auto* mr = flash->GetComponent<pp::MeshRenderer>(); mr && !mr->materials.empty())
      mr->materials[0].color = kMismatchRed;
    world.Destroy(flash, kMismatchFlashTime);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A tile name is "MJ:" + index + ":" + x + ":" + y; at most two digits of x
// and of y are read. Names that end early, lack a digit where one belongs or
// name a cell outside the part of the grid the board uses are not taken for
// tiles.
bool MakeCube::GetTouchedIndexXY(std::string_view str) {
  const size_t c1 = str.find(':');
  const size_t c2 = c1 == std::string_view::npos ? c1 : str.find(':', c1 + 1);
  const size_t c3 = c2 == std::string_view::npos ? c2 : str.find(':', c2 + 1);
  if (c3 == std::string_view::npos) return false;
  auto readNumber = [&](size_t from, int& out) {
    if (from >= str.size() || !IsDigit(str[from])) return false;
    out = str[from] - '0';
    if (from + 1 < str.size() && IsDigit(str[from + 1])) out = out * 10 + (str[from + 1] - '0');
    return true;
  };
  int x = 0, y = 0;
  if (!readNumber(c2 + 1, x) || !readNumber(c3 + 1, y)) return false;
  if (x < 0 || x > DefMaxX || y < 0 || y >= ExtDefMaxY) return false;
  TouchLocXR = x;
  TouchLocYR = y;
  return true;
}

void MakeCube::SeledObject(std::string str) {
  if (BusyTime > 0 || RepTime > 0) return;
  if (ShowHintTime > 0.1f) ShowHintTime = 0.05f;
  const pp::GameObject* touched = pp::TheWorld().Find(str);
  if (touched == nullptr) return;
  const pp::Vec3 p = touched->position();
  if (!GetTouchedIndexXY(str)) return;

  if (SeledCount == 1) {
    if (str == SeledName0) return;
    TouchLocX1 = TouchLocXR;
    TouchLocY1 = TouchLocYR;
    if (childCubeObjType[At(TouchLocX0)][At(TouchLocY0)] ==
        childCubeObjType[At(TouchLocX1)][At(TouchLocY1)]) {
      SeledPos1 = p;
      SeledName1 = str;
      SeledCount = 2;
      if (CaleMatch(TouchLocY1, TouchLocX1, TouchLocY0, TouchLocX0) > 0) {
        Match();
        return;
      }
    }
    // Another kind, or no link: a second's penalty, and this tile becomes the
    // selection.
    MenuScriptState::CurrentRunTime += 1.0f;
    const pp::GameObject* mask = childCubeMask0.Get();
    FlashMismatch(SeledPos0, p, mask ? mask->rotation() : pp::Quat{1, 0, 0, 0});
  }

  PlaySound(AudioDick);
  SeledName0 = str;
  SeledPos0 = p;
  TouchLocX0 = TouchLocXR;
  TouchLocY0 = TouchLocYR;
  ShowMaskCube0(p);
  HideMaskCube1(0);
  SeledCount = 1;
}

board::Move MakeCube::PlanMatchOfSelection() const {
  return board::PlanMatch(GridsNow(), {TouchLocX0, TouchLocY0}, {TouchLocX1, TouchLocY1}, SelStep,
                          PairIntervalTime, PlayScriptState::CardAmount);
}

void MakeCube::Match() { ApplyMatch(PlanMatchOfSelection()); }

void MakeCube::ApplyMatch(const board::Move& move) {
  DrawLine();
  PlayScriptState::CardAmount -= 2;
  PlaySound(AudioPaired);

  MenuScriptState::CurrentRunTime -= move.reward.secondsBack;
  MenuScriptState::CurrentScore += move.reward.points;
  MenuScriptState::CurrentTotalScore += move.reward.points;
  PairIntervalTime = 0;

  CreateExp(SeledPos0);
  CreateExp1(SeledPos1);

  pp::World& world = pp::TheWorld();
  for (const board::MatchedTile& t : {move.first, move.second}) {
    const int j = t.held.index;
    if (j > 0 && childCubeObj[At(j)]) world.Destroy(childCubeObj[At(j)].Get());
    childCubeObjIdx[At(t.cell.x)][At(t.cell.y)] = -1;
    childCubeObjType[At(t.cell.x)][At(t.cell.y)] = 0;
  }

  HideMaskCube0(0);
  HideMaskCube1(0);
  SeledCount = 0;
  BusyTime = 0.1f;

  if (!move.clears) {
    MoveType = SelStep % run_stage::kCount;  // board::Slide
    ApplySlide(move.steps);
    StartCheckEnPairAmountTime = 0.01f;
  } else {
    PlayScriptState::enPairAmounmt = 0;
    PlayScriptState::FinalFlag = final_flag::kBoardCleared;
  }
  if (const auto& heard = board::Listeners().matched) heard(move);
}

// Sent right after the match's own search, before any pair count can
// overwrite the inner points.
void MakeCube::DrawLine() {
  const bool corners = TrackPosCount != 0;
  pp::SendMessage(ScriptsManager, board_names::kSetLine[0], SeledPos0);
  pp::SendMessage(ScriptsManager, board_names::kSetLine[1], corners ? TrackPos0 : SeledPos0);
  pp::SendMessage(ScriptsManager, board_names::kSetLine[2], corners ? TrackPos1 : SeledPos1);
  pp::SendMessage(ScriptsManager, board_names::kSetLine[3], SeledPos1);
  pp::SendMessage(ScriptsManager, board_names::kStartLine, 0.4f);
}

namespace {

pp::ObjectRef ReplaceEffect(pp::ObjectRef old, pp::Vec3 at) {
  pp::World& world = pp::TheWorld();
  if (old) world.Destroy(old.Get());
  return world.Instantiate(pp::E().resources().LoadTemplate(board_names::kMatchEffect), at,
                           pp::Quat{1, 0, 0, 0});
}

}  // namespace

void MakeCube::CreateExp(pp::Vec3 pos) {
  SeledExp = ReplaceEffect(SeledExp, {pos.x, pos.y + MasterStepZ * 0.5f, pos.z});
}

void MakeCube::CreateExp1(pp::Vec3 pos) {
  SeledExp1 = ReplaceEffect(SeledExp1, {pos.x, pos.y + MasterStepZ * 0.5f, pos.z});
}

void MakeCube::CheckDrawLine() {
  if (DrawLineTime <= 0) return;
  pp::CountDown(DrawLineTime, pp::DeltaTime());
  if (DrawLineTime > 0) return;
  pp::World& world = pp::TheWorld();
  for (pp::ObjectRef* r :
       {&childLinePoint0, &childLinePoint1, &childLineLine0, &childLineLine1, &childLineLine2}) {
    if (*r) world.Destroy(r->Get());
  }
}
