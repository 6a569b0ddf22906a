// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Small helpers of the play controller for the scene objects it keeps by handle. A handle
// whose object is gone (or was never found) is skipped, so a broken scene never crashes.
#pragma once

#include <string>

#include "platform/engine.hpp"

namespace play {

// Found by path; a missing object is a broken scene, so the log says which one.
inline pp::ObjectRef Lookup(const char* path) {
  pp::GameObject* obj = pp::TheWorld().Find(path);
  if (!obj) pp::LogError(std::string("PlayScript: scene object missing: ") + path);
  return obj;
}

inline void SetActive(const pp::ObjectRef& ref, bool active) {
  if (pp::GameObject* obj = ref.Get()) obj->SetActive(active);
}

// An unchanged text keeps its mesh (the HUD is refreshed in every GUI pass).
inline void SetText(const pp::ObjectRef& ref, std::string text) {
  if (pp::GameObject* obj = ref.Get())
    if (auto* t = obj->GetComponent<pp::UiText>())
      if (t->text() != text) t->SetText(std::move(text));
}

}  // namespace play
