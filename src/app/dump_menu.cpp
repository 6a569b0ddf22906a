// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The scripted mode's view of the menu, the start-up controller, the bonus
// cards and the advert service.
#include "app/dumps.hpp"
#include "app/scene_lookup.hpp"
#include "bonus/bonus_script.hpp"
#include "menu/menu_script.hpp"
#include "menu/start_script.hpp"
#include "platform/ads_local.hpp"
#include "scenes/keyboard_play.hpp"

namespace {

// The first live behaviour of type T in the loaded scene, or null.
template <class T>
T* FindBehaviour() {
  return app::FindBehaviour<T>(pp::TheWorld());
}

}  // namespace

void DumpMenuFields(nlohmann::json& state) {
  if (const MenuScript* m = FindBehaviour<MenuScript>()) {
    state["MenuScript.MainPage"] = m->MainPage;
    state["MenuScript.SelFunction"] = m->SelFunction;
    state["MenuScript.RunStep"] = m->RunStep;
    state["MenuScript.ChangeSettingFlag"] = m->ChangeSettingFlag;
    state["MenuScript.MenuPageIdx"] = m->MenuPageIdx;
    state["MenuScript.KeyBusyTime"] = DumpFloat(m->KeyBusyTime);
  }
  if (const StartScript* s = FindBehaviour<StartScript>()) {
    state["StartScript.StepCount"] = s->StepCount;
    state["StartScript.StepTime"] = DumpFloat(s->StepTime);
    state["StartScript.StartTime"] = DumpFloat(s->StartTime);
  }
  // What the keys' focus is on: a path, "cell X Y", or null without a cursor.
  if (const KeyboardPlay* k = FindBehaviour<KeyboardPlay>()) {
    const std::string focus = k->FocusName();
    state["KeyboardPlay.focus"] = focus.empty() ? nlohmann::json() : nlohmann::json(focus);
  }
  // The cursor the window draws this frame: around a "cell" or card of the
  // scene, around a "button", or none.
  {
    const pp::KeyCursor& c = pp::E().keyCursor();
    state["KeyboardPlay.cursor"] = c.kind == pp::KeyCursor::Kind::World ? nlohmann::json("world")
                                   : c.kind == pp::KeyCursor::Kind::Screen
                                       ? nlohmann::json("screen")
                                       : nlohmann::json();
  }
  state["StartScript.outputMessage"] = StartScriptState::outputMessage;
  state["StartScript.SystemNowYear"] = StartScriptState::SystemNowYear;
  if (const BonusScript* b = FindBehaviour<BonusScript>()) {
    state["BonusScript.BusyTime"] = DumpFloat(b->BusyTime);
    state["BonusScript.SeledFlag"] = BonusScriptState::SeledFlag;
    state["BonusScript.SeledCardOpened"] = BonusScriptState::SeledCardOpened;
    state["BonusScript.SeledDelayTime"] = DumpFloat(b->SeledDelayTime);
    state["BonusScript.SeledRotTime"] = DumpFloat(b->SeledRotTime);
    // The names of the dealt cards, slot by slot.
    nlohmann::json cards = nlohmann::json::array();
    for (const pp::ObjectRef& card : BonusScriptState::childCubeObj)
      if (card) cards.push_back(DumpRef(card));
    state["BonusScript.cards"] = cards;
  }
}

nlohmann::json DumpAds() {
  nlohmann::json calls = nlohmann::json::array();
  if (auto* local = dynamic_cast<pp::LocalAdService*>(&pp::E().ads()))
    for (std::string& call : local->TakeCalls()) calls.push_back(std::move(call));
  return calls;
}
