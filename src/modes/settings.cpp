// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/settings.hpp"

#include "menu/menu_script.hpp"
#include "menu/start_script.hpp"
#include "modes/modes_page.hpp"
#include "state/motion.hpp"
#include "state/prefs_keys.hpp"
#include "state/run_events.hpp"
#include "state/shared_state.hpp"

namespace modes {

const char* LanguageName(Language language) {
  switch (language) {
    case Language::kEnglish:
      return "English";
    case Language::kSimplified:
      return "ChineseSimplified";
    case Language::kTraditional:
      return "ChineseTraditional";
    case Language::kDevice:
      break;
  }
  return "";
}

std::string LanguageLabel(Language language) {
  switch (language) {
    case Language::kEnglish:
      return "English";
    case Language::kSimplified:
      return "简体中文";
    case Language::kTraditional:
      return "繁體中文";
    case Language::kDevice:
      break;
  }
  return pp::Tr("Device");
}

void ApplySettings(pp::Engine& engine, const Settings& settings) {
  engine.SetLanguageChoice(LanguageName(settings.language));
  engine.translations().Choose(engine.DeviceLanguage());
  // The menu's title follows the language the game speaks.
  StartScriptState::Langauge = StartScript::NormaliseLanguage(engine.DeviceLanguage());
  MotionState::ReduceMotion = settings.reduceMotion;
  engine.SetParticlesDrawn(!settings.reduceMotion);
}

namespace {

// The classic runs, counted beside their records.
void CountRun(const RunEvent& event) {
  if (!pp::Engine::Exists()) return;
  ModesStore store = ModesStore::Current();
  switch (event.kind) {
    case RunEvent::Kind::kRunStarted:
      store.RecordRunStarted(event.level);
      break;
    case RunEvent::Kind::kStageWon:
      store.RecordStageWon(event.level, event.seconds);
      break;
    case RunEvent::Kind::kRunWon:
      store.RecordRunWon(event.level, event.score);
      break;
    case RunEvent::Kind::kRunLost:
      store.RecordRunLost(event.level);
      break;
  }
}

}  // namespace

void RegisterModes(pp::Engine& engine) {
  const Settings settings = ModesStore(engine.prefs()).CurrentSettings();
  // Only a choice is put in effect here; the device's language is already
  // the engine's, and the start-up scene reads it.
  if (settings.language != Language::kDevice || settings.reduceMotion) {
    engine.SetLanguageChoice(LanguageName(settings.language));
    MotionState::ReduceMotion = settings.reduceMotion;
    engine.SetParticlesDrawn(!settings.reduceMotion);
  }
  RunEvents::Listener = CountRun;
}

void StoreSound(bool on) {
  MenuScriptState::SelSoundFlag = on;
  pp::E().prefs().SetInt(keys::SelSoundFlag,
                         on ? MenuScript::kSoundOnStored : MenuScript::kSoundOffStored);
}

}  // namespace modes
