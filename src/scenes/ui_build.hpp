// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Builders of the UI objects a scene lays out in screen pixels (the play
// scene's and the deal scene's HUD and dialogs): a rectangle, a picture, a
// text, and a button whose press reaches the scene's controller.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace scene_ui {

struct Layout {
  float w, h, s;  // screen size in pixels and the scale against a 720 px wide screen
};

inline pp::GameObject& Ui(pp::World& world, pp::GameObject& parent, std::string_view name,
                          pp::Vec2 centre, pp::Vec2 size) {
  pp::GameObject& obj = world.CreateObject(std::string(name), &parent);
  obj.SetPosition({centre.x, centre.y, 0});
  obj.AddComponent<pp::UiRect>().size = size;
  return obj;
}

inline pp::GameObject& Image(pp::World& world, pp::GameObject& parent, std::string_view name,
                             pp::Vec2 centre, pp::Vec2 size, const char* picture) {
  pp::GameObject& obj = Ui(world, parent, name, centre, size);
  obj.AddComponent<pp::UiImage>().picture = picture;
  return obj;
}

inline pp::UiText& Text(pp::World& world, pp::GameObject& parent, std::string_view name,
                        pp::Vec2 centre, pp::Vec2 size, int fontSize, std::string text) {
  auto& t = Ui(world, parent, name, centre, size).AddComponent<pp::UiText>();
  t.fontSize = fontSize;
  t.SetText(std::move(text));
  return t;
}

// Makes `obj` a button that calls `handler` on the controller through its
// object's handle, so a press after the controller is gone does nothing.
template <typename Controller>
pp::UiButton& PressCalls(pp::GameObject& obj, const char* icon, pp::ObjectRef controller,
                         void (Controller::*handler)()) {
  auto& button = obj.AddComponent<pp::UiButton>();
  button.icon = icon;
  button.onClick = [controller, handler] {
    if (pp::GameObject* o = controller.Get())
      if (auto* c = o->GetComponent<Controller>()) (c->*handler)();
  };
  return button;
}

}  // namespace scene_ui
