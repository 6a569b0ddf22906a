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

inline void SetText(const pp::ObjectRef& ref, std::string text) {
  if (pp::GameObject* obj = ref.Get())
    if (auto* t = obj->GetComponent<pp::UiText>()) t->SetText(std::move(text));
}

}  // namespace play
