// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// `dump state` and `dump objects`: the class-level fields of the game and the
// live scene graph, as JSON.
#include <charconv>
#include <cstdlib>
#include <type_traits>

#include "app/dumps.hpp"
#include "platform/number_text.hpp"
#include "platform/scene_path.hpp"
#include "platform/ui.hpp"
#include "state/shared_state.hpp"

using nlohmann::json;

// JSON numbers are held as doubles, so widening the float directly would expose its rounding.
// Going through text avoids that: 0.1f becomes "0.1", which is parsed as the double nearest to
// 0.1.
json DumpFloat(float value) {
  if (value == 0) value = 0;  // -0 reads as 0
  return std::strtod(pp::ShortestText(value).c_str(), nullptr);
}

json DumpVec3(pp::Vec3 v) { return json::array({DumpFloat(v.x), DumpFloat(v.y), DumpFloat(v.z)}); }

json DumpRef(const pp::ObjectRef& ref) {
  if (const pp::GameObject* obj = ref.Get()) return obj->name();
  return nullptr;
}

namespace {

template <size_t N>
json DumpRefs(const std::array<pp::ObjectRef, N>& refs) {
  // Empty handles stay in the list as null, so each position still equals the slot number.
  json out = json::array();
  for (const auto& r : refs) out.push_back(DumpRef(r));
  return out;
}

// One field of the table in shared_state.hpp. Arrays (grids, lists, handles)
// only with `arrays`; floats as their shortest decimal.
template <class T>
void DumpField(json& s, const std::string& key, const T& value, bool /*arrays*/) {
  s[key] = value;
}
// For a float field this plain overload is preferred to the template above, which would store the
// widened value.
void DumpField(json& s, const std::string& key, float value, bool /*arrays*/) {
  s[key] = DumpFloat(value);
}
template <class T, size_t N>
void DumpField(json& s, const std::string& key, const std::array<T, N>& value, bool arrays) {
  // The key is left out altogether, not set to an empty list.
  if (!arrays) return;
  // The branch is chosen at compile time, so the direct assignment is not instantiated for
  // handles.
  if constexpr (std::is_same_v<T, pp::ObjectRef>) {
    s[key] = DumpRefs(value);
  } else {
    s[key] = value;  // grids as arrays of columns: grid[x] is column x
  }
}

// The field table drives this through macros: each class block names its state type and key
// prefix, then expands one DumpField call per field. A class dumped as Foo with a field Bar gives
// the key "Foo.Bar". The overload follows from the field itself, so `type` and `initial` go
// unused, and a field added to the table appears here without further change.
void AddSharedState(json& s, bool arrays) {
#define PP_DUMP_FIELD(type, name, initial) DumpField(s, prefix + #name, State::name, arrays);
#define PP_DUMP_CLASS(dumpName, state, fields) \
  {                                            \
    using State = state;                       \
    const std::string prefix = #dumpName ".";  \
    fields(PP_DUMP_FIELD)                      \
  }
  PP_SHARED_STATE_CLASSES(PP_DUMP_CLASS)
#undef PP_DUMP_CLASS
#undef PP_DUMP_FIELD
}

}  // namespace

json DumpSharedState(bool arrays) {
  json s = json::object();
  AddSharedState(s, arrays);
  return s;
}

json DumpState(pp::Engine& engine, bool arrays) {
  json s = json::object();
  AddSharedState(s, arrays);
  s["scene"] = engine.world().activeScene();
  s["time"] = engine.time();
  s["frame"] = engine.frameCount();
  DumpBoardFields(s);
  DumpPlayFields(s);
  DumpDealFields(s);
  DumpMenuFields(s);
  return s;
}

json DumpObjects(pp::Engine& engine, std::string_view pathPrefix) {
  json out = json::array();
  engine.world().ForEach([&](pp::GameObject& obj) {
    std::string path = pp::PathOf(obj);
    // A plain text match, not one by path parts: "A/B" also selects "A/Bc", and an empty prefix
    // selects every object visited.
    if (!std::string_view(path).starts_with(pathPrefix)) return;
    json o = {{"path", path},
              {"name", obj.name()},
              {"active", obj.activeSelf()},
              {"position", DumpVec3(obj.position())},
              {"euler", DumpVec3(obj.eulerAngles())}};
    // The "text" key exists just for objects that carry a UiText.
    if (const auto* text = obj.GetComponent<pp::UiText>()) o["text"] = text->text();
    out.push_back(std::move(o));
  });
  return out;
}
