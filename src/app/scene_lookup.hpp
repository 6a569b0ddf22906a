// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Finding the game's behaviours in the loaded scene, for the tools above the
// game (dumps, self-play, invariants): null when the scene has none.
#pragma once

#include "board/make_cube.hpp"
#include "platform/engine.hpp"
#include "play/play_script.hpp"

namespace app {

// The first live behaviour of type T in the world.
template <class T>
T* FindBehaviour(pp::World& world) {
  T* found = nullptr;
  world.ForEachBehaviour([&](pp::Behaviour& b) {
    if (found == nullptr) found = dynamic_cast<T*>(&b);
  });
  return found;
}

// The play controller, on its own object.
inline PlayScript* SceneController(pp::World& world) {
  pp::GameObject* obj = world.Find(play::kController);
  return obj ? obj->GetComponent<PlayScript>() : nullptr;
}

// The board, on "Scripts".
inline MakeCube* SceneBoard(pp::World& world) {
  pp::GameObject* obj = world.Find(messages::kScripts);
  return obj ? obj->GetComponent<MakeCube>() : nullptr;
}

}  // namespace app
