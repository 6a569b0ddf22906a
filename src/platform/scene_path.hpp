// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A path to a scene object ("MenuGroup/Canvas/TextLevel"), put together at
// compile time from its parts, so that each part is written once and both the
// code that builds the object and the code that looks it up use the same path:
//
//   inline constexpr pp::ScenePath kHud{"MenuGroup"};
//   inline constexpr pp::ScenePath kCanvas = kHud / "Canvas";
//   inline constexpr pp::ScenePath kTextLevel = kCanvas / "TextLevel";
//
//   world.CreateObject(kTextLevel.name(), &canvas);   // the builder: "TextLevel"
//   world.Find(kTextLevel);                            // the lookup: the whole path
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pp {

class GameObject;

// The path World::Find takes to `obj` from the root: "Root/Child/Grandchild".
std::string PathOf(const GameObject& obj);

class ScenePath {
 public:
  static constexpr std::size_t kCapacity = 96;

  // One part, or a whole path written out.
  consteval ScenePath(const char* text) {  // NOLINT: implicit on purpose
    while (text[size_] != '\0') Push(text[size_]);
  }

  // This path with `child` below it.
  constexpr ScenePath operator/(const ScenePath& child) const {
    ScenePath out = *this;
    out.Push('/');
    for (std::size_t i = 0; i < child.size_; ++i) out.Push(child.text_[i]);
    return out;
  }

  // The path one part up ("MenuGroup/Canvas" of "MenuGroup/Canvas/TextLevel").
  constexpr ScenePath parent() const {
    ScenePath out = *this;
    const std::size_t cut = path().rfind('/');
    out.size_ = cut == std::string_view::npos ? 0 : cut;
    for (std::size_t i = out.size_; i < kCapacity; ++i) out.text_[i] = '\0';
    return out;
  }

  constexpr std::string_view path() const { return {text_, size_}; }
  constexpr const char* c_str() const { return text_; }
  // The last part: the name of the object the path leads to.
  constexpr std::string_view leaf() const {
    const std::size_t cut = path().rfind('/');
    return cut == std::string_view::npos ? path() : path().substr(cut + 1);
  }
  // The leaf as a std::string, as World::CreateObject takes it.
  std::string name() const { return std::string(leaf()); }

  constexpr operator std::string_view() const { return path(); }  // NOLINT
  constexpr operator const char*() const { return text_; }        // NOLINT

 private:
  constexpr void Push(char c) {
    // Past the capacity a constant path fails to compile (no constant throw).
    if (size_ + 1 >= kCapacity) throw "ScenePath: path too long";
    text_[size_++] = c;
    text_[size_] = '\0';
  }

  char text_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace pp
