// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Behaviours: the game's code attached to scene objects, and named messages.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/object.hpp"

namespace pp {

// The one optional argument of a named message.
using MessageArg = std::variant<std::monostate, int, float, std::string, Vec3>;

class Behaviour;

// One row of a class's message table: the message name and the adapter that
// calls the member function with the argument converted.
struct MessageEntry {
  std::string_view name;
  // False when the argument does not fit the handler (nothing was called).
  bool (*call)(Behaviour& self, const MessageArg& arg);
  std::string_view takes;  // the handler's argument type, for that line
};

// The name of an argument type as the log spells it: "nothing", "int",
// "float", "string" or "position".
std::string_view MessageArgTypeName(const MessageArg& arg);

// A game behaviour. The engine calls its hooks on the main loop only.
class Behaviour : public Component {
 public:
  // Runs once, when the behaviour is attached to its object (also mid-frame).
  virtual void Awake() {}
  // Runs once, before the behaviour's first frame step; in a scene, in the
  // order the behaviours were attached.
  virtual void Start() {}
  // Runs once per frame while the object is active and the behaviour enabled.
  virtual void Update() {}
  // Runs once per frame in the GUI pass, after every frame step.
  virtual void OnGUI() {}
  // Runs once when the application quits, before the last prefs commit, on
  // every behaviour whose Start has run (active or not). One that never
  // started, e.g. of a scene loaded in the frame of the quit, is skipped.
  virtual void OnApplicationQuit() {}

  // The named messages this class handles; a class lists them in one table:
  //   std::span<const MessageEntry> Messages() const override { return kMessages; }
  virtual std::span<const MessageEntry> Messages() const { return {}; }

  bool enabled = true;

 private:
  friend class World;
  bool started_ = false;
  std::size_t listIndex_ = 0;  // place in the world's behaviour list
};

// Calls every behaviour of `target` that handles `name`, at once, inside the
// caller's call, in attach order. Inactive objects and disabled behaviours get
// it too (a message is a plain call, not a frame hook). Nobody handling it is
// not an error; an empty target does nothing.
void SendMessage(ObjectRef target, std::string_view name, const MessageArg& arg = {});

namespace detail {
template <class T>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
  using Class = C;
  using Arg = void;
};
template <class C, class A>
struct MethodTraits<void (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};
template <class A>
constexpr std::string_view ArgTypeName() {
  if constexpr (std::is_void_v<A>) return "nothing";
  if constexpr (std::is_same_v<A, int>) return "int";
  if constexpr (std::is_same_v<A, float>) return "float";
  if constexpr (std::is_same_v<A, std::string>) return "string";
  if constexpr (std::is_same_v<A, Vec3>) return "position";
  return "?";
}
}  // namespace detail

// Adapter for a member function taking nothing, int, float, std::string or Vec3.
// A handler that takes nothing ignores the argument given. An int argument
// reaches a float handler as a float; any other mismatch returns false, and
// SendMessage logs it and drops the message.
template <auto Method>
bool InvokeMessage(Behaviour& self, const MessageArg& arg) {
  using Traits = detail::MethodTraits<decltype(Method)>;
  auto& obj = static_cast<typename Traits::Class&>(self);
  if constexpr (std::is_void_v<typename Traits::Arg>) {
    (obj.*Method)();
    return true;
  } else {
    using A = typename Traits::Arg;
    if (auto* v = std::get_if<A>(&arg)) {
      (obj.*Method)(*v);
      return true;
    } else if constexpr (std::is_same_v<A, float>) {
      if (auto* i = std::get_if<int>(&arg)) {
        (obj.*Method)(static_cast<float>(*i));
        return true;
      }
    }
    return false;
  }
}

// Builds a table row: pp::Handle<&MakeCube::Start1>("Start1").
template <auto Method>
constexpr MessageEntry Handle(std::string_view name) {
  using Arg = typename detail::MethodTraits<decltype(Method)>::Arg;
  return MessageEntry{name, &InvokeMessage<Method>, detail::ArgTypeName<Arg>()};
}

// Interface of a behaviour that rewrites a UI text's mesh (see ui.hpp).
struct UiMesh;
class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  // Runs whenever the UI text on the same object rebuilds its mesh.
  virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace pp
