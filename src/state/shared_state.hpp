// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The class-level fields of the game's behaviours: what outlives a scene load
// or passes between behaviours of one scene. Each behaviour class derives from
// its struct here, so the fields read as MenuScript::CurrentScore,
// PlayScript::FinalFlag, MakeCube::ShowHintTime and so on. All of it lives for
// the whole process; ResetSharedState() restores every initial value (tests).
// Several names read oddly (enPairAmounmt, Langauge, Seled for "selected") and
// stay so, as the dumps and scripts spell them: docs/glossary.md says what each
// field means, its values, and who writes and reads it; state/phases.hpp names
// the codes.
#pragma once

#include <array>
#include <string>

#include "platform/object.hpp"
#include "state/phases.hpp"

// A 50 x 50 board grid, indexed [x][y] (column first).
using Grid50 = std::array<std::array<int, 50>, 50>;
using TileKinds = std::array<int, 310>;  // the deal list of tile kinds
using KindsInOrder = std::array<int, 35>;
using TileRefs = std::array<pp::ObjectRef, 500>;
using CardRefs = std::array<pp::ObjectRef, 5>;

// Kinds 1..34 in order, then 0: the board's starting list of kinds.
constexpr KindsInOrder FirstKindsInOrder() {
  KindsInOrder kinds{};
  for (int i = 0; i < 34; ++i) kinds[static_cast<size_t>(i)] = i + 1;
  return kinds;
}

// Default advert identifiers, in the service's format. They are settings:
// the command line can replace them (ConfigureAdIds).
inline constexpr const char* kDefaultAdAppId = "pairpath-local~app";
inline constexpr const char* kDefaultAdBannerId = "pairpath-local/banner";
inline constexpr const char* kDefaultAdInterstitialId = "pairpath-local/interstitial";
// The identifiers last configured (the defaults until then).
struct AdIds {
  std::string appId = kDefaultAdAppId;
  std::string bannerId = kDefaultAdBannerId;
  std::string interstitialId = kDefaultAdInterstitialId;
};
const AdIds& ConfiguredAdIds();

// The one table of every class-level field: FIELD(type, name, initial value)
// for each class. It declares the fields (below), resets them
// (ResetSharedState) and dumps them ("dump state"), so none of the three can
// miss one. Comments inside the lists are /* */, as the lists are macros.
#define PP_MENU_SCRIPT_FIELDS(FIELD)                          \
  FIELD(int, CurrentScore, 0)                                 \
  FIELD(int, CurrentTotalScore, 0)                            \
  FIELD(int, ReshuffleCount, 0)                               \
  FIELD(int, HintCount, 0)                                    \
  FIELD(int, SelStyle, 0) /* 0 Mahjong, 1 Animal, 2 Summer */ \
  FIELD(int, SelLevel, 0) /* difficulty (phases.hpp) */       \
  FIELD(int, SelStep, 0)  /* stage 0..run_stage::kLast */     \
  FIELD(int, SelNewStep, 0)                                   \
  FIELD(bool, SelSoundFlag, true)                             \
  FIELD(bool, SelContinueFlag, false)                         \
  FIELD(float, CurrentRunTime, 0.0f)                          \
  FIELD(TileKinds, TabDefBuf, {})                             \
  FIELD(bool, SavedFileFlag, false)

#define PP_PLAY_SCRIPT_FIELDS(FIELD)                     \
  FIELD(int, FinalFlag, 0) /* final_flag (phases.hpp) */ \
  FIELD(int, enPairAmounmt, 0)                           \
  FIELD(int, CardAmount, 0)                              \
  FIELD(bool, ReadyRunFlag, false)                       \
  FIELD(bool, PauseFlag, false)                          \
  FIELD(int, ProgressCleanFlag, 1)                       \
  FIELD(bool, SeledBonusFlag, false)                     \
  FIELD(int, SeledBonusValue, -1)                        \
  FIELD(int, PlayAudioIndex, -1)                         \
  FIELD(bool, DirectNextPlay, false)

#define PP_MAKE_CUBE_FIELDS(FIELD)                                                  \
  FIELD(Grid50, TabDef, {})                                                         \
  FIELD(TileRefs, childCubeObj, {})                                                 \
  FIELD(Grid50, childCubeObjIdx, {})                                                \
  FIELD(Grid50, childCubeObjType, {})                                               \
  FIELD(float, MasterX, 0)                                                          \
  FIELD(float, MasterZ, 0)                                                          \
  FIELD(int, MasterRot, 0)                                                          \
  FIELD(int, DefMaxX, 0)                                                            \
  FIELD(int, DefMaxY, 0)                                                            \
  /* The size a continued board was stored with (columns, rows of tiles); 0 when */ \
  /* none was stored, and the screen decides. */                                    \
  FIELD(int, ContinueColumns, 0)                                                    \
  FIELD(int, ContinueRows, 0)                                                       \
  FIELD(float, RepTime, 0)                                                          \
  FIELD(float, BusyTime, 0)                                                         \
  FIELD(int, enPairAmounmt, 0)                                                      \
  FIELD(int, SeledCount, 0)                                                         \
  FIELD(float, ShowHintTime, 0)                                                     \
  FIELD(KindsInOrder, TabDefInit, FirstKindsInOrder())

#define PP_BONUS_SCRIPT_FIELDS(FIELD) \
  FIELD(CardRefs, childCubeObj, {})   \
  FIELD(bool, SeledFlag, false)       \
  FIELD(bool, SeledCardOpened, false)

#define PP_START_SCRIPT_FIELDS(FIELD)                               \
  FIELD(std::string, AD_BANNER_ID, ConfiguredAdIds().bannerId)      \
  FIELD(std::string, AD_INTER_ID, ConfiguredAdIds().interstitialId) \
  FIELD(std::string, AD_REWARD_ID, "")                              \
  FIELD(std::string, APP_ID, ConfiguredAdIds().appId)               \
  FIELD(std::string, TEST_ID, "")                                   \
  FIELD(std::string, outputMessage, "")                             \
  FIELD(bool, BannerViewCloseFlag, false)                           \
  FIELD(bool, BannerViewReloadFlag, false)                          \
  FIELD(bool, InterstitialShowFlag, false)                          \
  FIELD(bool, InterstitialReloadFlag, false)                        \
  FIELD(std::string, Langauge, "")                                  \
  FIELD(int, SystemNowYear, 0)

// The classes, by the name the dumps give them ("MenuScript.CurrentScore").
#define PP_SHARED_STATE_CLASSES(CLASS)                         \
  CLASS(MenuScript, MenuScriptState, PP_MENU_SCRIPT_FIELDS)    \
  CLASS(PlayScript, PlayScriptState, PP_PLAY_SCRIPT_FIELDS)    \
  CLASS(MakeCube, MakeCubeState, PP_MAKE_CUBE_FIELDS)          \
  CLASS(BonusScript, BonusScriptState, PP_BONUS_SCRIPT_FIELDS) \
  CLASS(StartScript, StartScriptState, PP_START_SCRIPT_FIELDS)

#define PP_DECLARE_SHARED_FIELD(type, name, initial) static inline type name = initial;

// The run being played.
struct MenuScriptState {
  PP_MENU_SCRIPT_FIELDS(PP_DECLARE_SHARED_FIELD)
};

// Signals of the play scene.
struct PlayScriptState {
  PP_PLAY_SCRIPT_FIELDS(PP_DECLARE_SHARED_FIELD)
};

// The board's class-level fields.
struct MakeCubeState {
  PP_MAKE_CUBE_FIELDS(PP_DECLARE_SHARED_FIELD)
};

// The bonus round's class-level fields.
struct BonusScriptState {
  PP_BONUS_SCRIPT_FIELDS(PP_DECLARE_SHARED_FIELD)
};

// The start-up controller's class-level fields (language, adverts).
struct StartScriptState {
  PP_START_SCRIPT_FIELDS(PP_DECLARE_SHARED_FIELD)
};

#undef PP_DECLARE_SHARED_FIELD

// Restores every field above to its initial value. The advert identifiers
// return to the values last given by ConfigureAdIds (the defaults otherwise).
void ResetSharedState();
void ConfigureAdIds(std::string appId, std::string bannerId, std::string interstitialId);
