// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A menu scene on a fresh engine, with a stand-in play scene so that the
// menu's scene loads can be seen without building a board.
#pragma once

#include <string>

#include "menu/menu_script.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace menutest {

struct MenuScene {
  explicit MenuScene(std::string language = "English") : t(720, 1280, language) {
    RegisterMenuResources(t.engine().resources());
    t.world().RegisterScene("Menu", BuildMenuScene);
    t.world().RegisterScene("MainGame", [](pp::World& w) { w.CreateObject("PlayStandIn"); });
  }
  // Loads the menu and runs its first frame.
  void Open() {
    t.world().LoadSceneNow("Menu");
    t.Frames(1);
  }
  MenuScript& menu() { return *t.world().Find("MenuGroup/MenuScript")->GetComponent<MenuScript>(); }
  pp::GameObject* Find(const std::string& name) {
    return t.world().Find("MenuGroup/Canvas/" + name);
  }
  bool Active(const std::string& name) {
    pp::GameObject* obj = Find(name);
    return obj != nullptr && obj->activeSelf();
  }
  // What the scene's binding of that button does.
  void Click(const std::string& name) { Find(name)->GetComponent<pp::UiButton>()->onClick(); }
  const std::string& scene() { return t.world().activeScene(); }
  pp::Prefs& prefs() { return t.engine().prefs(); }

  pp::test::TestEngine t;
};

}  // namespace menutest
