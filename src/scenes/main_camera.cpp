// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include <algorithm>
#include <cmath>

#include "scenes/scenes.hpp"
#include "state/prefs_keys.hpp"
#include "state/shared_state.hpp"

namespace {

// The difficulty the coming stage is played at: a continued run's is the
// stored one, which the controller restores only after the scene is built.
int ComingDifficulty() {
  if (!MenuScriptState::SelContinueFlag) return MenuScriptState::SelLevel;
  return pp::E().prefs().GetInt(keys::RdLevel);
}

}  // namespace

pp::GameObject& BuildMainCamera(pp::World& world) {
  pp::GameObject& cam = world.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<pp::Camera>();
  camera.fieldOfView = 60;
  const float aspect =
      static_cast<float>(pp::ScreenWidth()) / static_cast<float>(pp::ScreenHeight());
  // The play controller narrows the view to 54 degrees on the tallest screens;
  // the height is chosen for the view the stage is actually played with.
  const float fov = aspect < 0.51f ? 54.0f : camera.fieldOfView;
  const float tanHalfV = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
  // Wide enough for the board's columns and a margin, tall enough for its rows
  // and the HUD bands: an easy board has 8 x 8 tiles, the others up to 12 x 11.
  const bool easy = ComingDifficulty() == 0;
  const float halfWidth = easy ? 1.45f : 2.05f;
  const float halfHeight = easy ? 2.65f : 3.3f;
  const float h = std::max(halfWidth / (tanHalfV * aspect), halfHeight / tanHalfV);
  cam.SetPosition({0, h, 0});
  cam.SetEulerAngles({90, 0, 0});
  return cam;
}
