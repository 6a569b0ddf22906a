// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The play controller's live instance fields for `dump state`.
#include "app/dumps.hpp"
#include "platform/engine.hpp"
#include "play/play_script.hpp"

namespace {

// The labels of one pool that are alive, as {text, x, y, time}.
template <size_t N>
nlohmann::json Labels(const std::array<bool, N>& exist, const std::array<std::string, N>& text,
                      const std::array<float, N>& x, const std::array<float, N>& y,
                      const std::array<float, N>& time) {
  // The five arrays run in parallel: index i in each describes the same label, and the shared N
  // makes the compiler reject pools of different length.
  nlohmann::json out = nlohmann::json::array();
  // Dead slots are skipped, so a position in the output is not a slot number: with slots 0 and 3
  // alive, the second entry is slot 3. No live label gives an empty array.
  for (size_t i = 0; i < N; ++i)
    if (exist[i]) out.push_back({{"text", text[i]}, {"x", x[i]}, {"y", y[i]}, {"time", time[i]}});
  return out;
}

}  // namespace

// Without a controller nothing is added, so the keys are missing rather than null.
void DumpPlayFields(nlohmann::json& state) {
  pp::GameObject* obj = pp::TheWorld().Find(play::kController);
  const PlayScript* p = obj ? obj->GetComponent<PlayScript>() : nullptr;
  if (!p) return;
  state["PlayScript.RunStep"] = p->RunStep;
  state["PlayScript.StepCount"] = p->StepCount;
  state["PlayScript.GameOverType"] = p->GameOverType;
  state["PlayScript.StartRunFlag"] = p->StartRunFlag;
  state["PlayScript.MaxDefTime"] = p->MaxDefTime;
  state["PlayScript.SelLevelName"] = p->SelLevelName;
  state["PlayScript.SelLevel0"] = p->SelLevel0;
  state["PlayScript.SelStep"] = p->SelStep;
  state["PlayScript.SelNewStep"] = p->SelNewStep;
  state["PlayScript.SelStyle"] = p->SelStyle;
  state["PlayScript.KeyBusyTime"] = p->KeyBusyTime;
  state["PlayScript.CheckRayTime"] = p->CheckRayTime;
  state["PlayScript.ReshuffleBusyTime"] = p->ReshuffleBusyTime;
  state["PlayScript.RecordCount"] = p->RecordCount;
  state["PlayScript.RecordScore"] = p->RecordScore;
  state["PlayScript.ExtraTimerCount"] = p->ExtraTimerCount;
  // Pass all five arrays from one pool; the types would also accept a mix whenever the sizes
  // match, and a label would then show another's text or time.
  state["PlayScript.ExtraObjs"] = Labels(p->ExtraObjsExist, p->ExtraObjsString, p->ExtraObjsPosX,
                                         p->ExtraObjsPosY, p->ExtraObjsTime);
  state["PlayScript.ExtraTimer"] = Labels(p->ExtraTimerExist, p->ExtraTimerString,
                                          p->ExtraTimerPosX, p->ExtraTimerPosY, p->ExtraTimerTime);
}
