// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "state/shared_state.hpp"

#include "state/motion.hpp"

namespace {
AdIds& Configured() {
  static AdIds ids;  // first used while the fields above are initialised
  return ids;
}
}  // namespace

const AdIds& ConfiguredAdIds() { return Configured(); }

void ConfigureAdIds(std::string appId, std::string bannerId, std::string interstitialId) {
  // Stored before the fields are set, so a later reset brings back these identifiers, not the
  // defaults.
  Configured() = AdIds{std::move(appId), std::move(bannerId), std::move(interstitialId)};
  StartScriptState::APP_ID = Configured().appId;
  StartScriptState::AD_BANNER_ID = Configured().bannerId;
  StartScriptState::AD_INTER_ID = Configured().interstitialId;
}

void ResetSharedState() {
#define PP_RESET_FIELD(type, name, initial) State::name = initial;
#define PP_RESET_CLASS(dumpName, state, fields) \
  {                                             \
    using State = state;                        \
    fields(PP_RESET_FIELD)                      \
  }
  PP_SHARED_STATE_CLASSES(PP_RESET_CLASS)
#undef PP_RESET_CLASS
#undef PP_RESET_FIELD
  MotionState::ReduceMotion = false;
}
