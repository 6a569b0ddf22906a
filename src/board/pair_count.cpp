// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Counting the linkable pairs, the hint that shows the first of them, the
// reshuffle request, and the slide step that carries tiles to new cells.
#include "board/link_rule.hpp"
#include "board/make_cube.hpp"
#include "platform/countdown.hpp"

namespace {

const pp::Vec3 kFaceUp{-90, 180, 0};

using board::At;

}  // namespace

void MakeCube::PlaySound(const Clip& clip) {
  if (!MenuScriptState::SelSoundFlag) return;
  if (auto* source = gameObject().GetComponent<pp::AudioSource>()) source->PlayOneShot(clip, 0.7f);
}

// The greedy count in scan order; the first pair found is kept for the hint.
// Only the yes/no answer of the link rule is needed here, so the quick form
// of the test is used and the inner points of the last match stay as they are.
int MakeCube::CheckEnPairAmount() {
  const board::PairCount r = board::CountPairs(childCubeObjIdx, childCubeObjType, DefMaxX, DefMaxY);
  enPairAmounmt = r.amount;
  enPairHitX1 = enPairHitY1 = enPairHitX2 = enPairHitY2 = -1;
  if (r.found) {
    enPairHitX1 = r.first.x;
    enPairHitY1 = r.first.y;
    enPairHitX2 = r.second.x;
    enPairHitY2 = r.second.y;
    enPairSel1 = r.firstKind;
    enPairSel2 = r.secondKind;
  }
  return enPairAmounmt;
}

void MakeCube::SetHint(int /*rei*/) {
  if (BusyTime > 0) return;
  HideMaskCube0(0);
  HideMaskCube1(0);
  pp::World& world = pp::TheWorld();
  if (childCubeHint0) world.Destroy(childCubeHint0.Get());
  if (childCubeHint1) world.Destroy(childCubeHint1.Get());
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(board_names::kHintTemplate);
  quatAng = pp::EulerToQuat(kFaceUp);
  childCubeHint0 = world.Instantiate(tmpl, CellPosition(enPairHitX1, enPairHitY1), quatAng);
  quatAng = pp::Quat{1, 0, 0, 0};
  PlaySound(AudioGood);
  quatAng = pp::EulerToQuat(kFaceUp);
  childCubeHint1 = world.Instantiate(tmpl, CellPosition(enPairHitX2, enPairHitY2), quatAng);
  quatAng = pp::Quat{1, 0, 0, 0};
  ShowHintTime = 1.5f;
  BusyTime = 0.35f;
  HideMaskCube0(0);
  HideMaskCube1(0);
  SeledCount = 0;
}

// The re-deal itself follows when RepTime runs out (frame step).
void MakeCube::SetReshuffle(int /*rei*/) {
  if (BusyTime > 0) return;
  HideMaskCube0(0);
  HideMaskCube1(0);
  RepTime = 0.5f;
  BusyTime = 1.9f;
  PlaySound(AudioReshuffle);
  pp::World& world = pp::TheWorld();
  if (childCubeHint0) world.Destroy(childCubeHint0.Get());
  if (childCubeHint1) world.Destroy(childCubeHint1.Get());
  HideMaskCube0(0);
  HideMaskCube1(0);
  SeledCount = 0;
}

// Each tile covers its whole distance in 1 / MoveSpeed seconds at constant
// speed. The last frame of the deal's slide schedules the face-up wave,
// column by column, as long as no wave has finished on this board.
void MakeCube::MoveRandom() {
  if (MoveTime <= 0) return;
  const float dt = pp::DeltaTime();
  pp::CountDown(MoveTime, dt);
  for (int y = 0; y < ExtDefMaxY; ++y) {
    for (int x = 0; x < DefMaxX; ++x) {
      const int j = childCubeObjIdx[At(x)][At(y)];
      if (j <= 0) continue;
      if (pp::GameObject* tile = childCubeObj[At(j)].Get()) {
        tile->SetPosition(pp::MoveTowards(tile->position(), childCubeObjNewPos[At(j)],
                                          childCubeObjDistance[At(j)] * MoveSpeed * dt));
      }
      childCubeObjOrgPos[At(j)] = childCubeObjNewPos[At(j)];
      if (MoveTime <= 0 && y < DefMaxY && AllObjRotateCount == 0)
        childCubeObjDelayTime[At(j)] = static_cast<float>(x) * 0.1f;
    }
  }
}
