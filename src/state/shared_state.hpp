// The class-level fields of the game's behaviours: what outlives a scene load
// or passes between behaviours of one scene. Each behaviour class derives from
// its struct here, so the fields read as MenuScript::CurrentScore,
// PlayScript::FinalFlag, MakeCube::ShowHintTime and so on. All of it lives for
// the whole process; ResetSharedState() restores every initial value (tests).
#pragma once

#include <array>
#include <string>

#include "platform/object.hpp"

// A 50 x 50 board grid, indexed [x][y] (column first).
using Grid50 = std::array<std::array<int, 50>, 50>;

// The run being played.
struct MenuScriptState {
  static inline int CurrentScore = 0;
  static inline int CurrentTotalScore = 0;
  static inline int ReshuffleCount = 0;
  static inline int HintCount = 0;
  static inline int SelStyle = 0;  // 0 Mahjong, 1 Animal, 2 Summer
  static inline int SelLevel = 0;  // 0 easy, 1 medium, 2 hard
  static inline int SelStep = 0;   // stage 0..4
  static inline int SelNewStep = 0;
  static inline bool SelSoundFlag = true;
  static inline bool SelContinueFlag = false;
  static inline float CurrentRunTime = 0.0f;
  static inline std::array<int, 310> TabDefBuf{};  // the deal list of tile kinds
  static inline bool SavedFileFlag = false;
};

// Signals of the play scene.
struct PlayScriptState {
  static inline int FinalFlag = 0;  // 0 running, 1 board cleared, 2 time up
  static inline int enPairAmounmt = 0;
  static inline int CardAmount = 0;
  static inline bool ReadyRunFlag = false;
  static inline bool PauseFlag = false;
  static inline int ProgressCleanFlag = 1;
  static inline bool SeledBonusFlag = false;
  static inline int SeledBonusValue = -1;
  static inline int PlayAudioIndex = -1;
  static inline bool DirectNextPlay = false;
};

// The board's class-level fields.
struct MakeCubeState {
  static inline Grid50 TabDef{};
  static inline std::array<pp::ObjectRef, 500> childCubeObj{};
  static inline Grid50 childCubeObjIdx{};
  static inline Grid50 childCubeObjType{};
  static inline float MasterX = 0, MasterZ = 0;
  static inline int MasterRot = 0;
  static inline int DefMaxX = 0;
  static inline int DefMaxY = 0;
  // The size a continued board was stored with (columns, rows of tiles); 0
  // when none was stored, and the screen decides.
  static inline int ContinueColumns = 0;
  static inline int ContinueRows = 0;
  static inline float RepTime = 0;
  static inline float BusyTime = 0;
  static inline int enPairAmounmt = 0;
  static inline int SeledCount = 0;
  static inline float ShowHintTime = 0;
  static inline std::array<int, 35> TabDefInit = [] {
    std::array<int, 35> t{};
    for (int i = 0; i < 34; ++i) t[static_cast<size_t>(i)] = i + 1;
    return t;
  }();
};

// The bonus round's class-level fields.
struct BonusScriptState {
  static inline std::array<pp::ObjectRef, 5> childCubeObj{};
  static inline bool SeledFlag = false;
  static inline bool SeledCardOpened = false;
};

// Default advert identifiers, in the service's format. They are settings:
// the command line can replace them.
inline constexpr const char* kDefaultAdAppId = "pairpath-local~app";
inline constexpr const char* kDefaultAdBannerId = "pairpath-local/banner";
inline constexpr const char* kDefaultAdInterstitialId = "pairpath-local/interstitial";

// The start-up controller's class-level fields (language, adverts).
struct StartScriptState {
  static inline std::string AD_BANNER_ID = kDefaultAdBannerId;
  static inline std::string AD_INTER_ID = kDefaultAdInterstitialId;
  static inline std::string AD_REWARD_ID = "";
  static inline std::string APP_ID = kDefaultAdAppId;
  static inline std::string TEST_ID = "";
  static inline std::string outputMessage = "";
  static inline bool BannerViewCloseFlag = false;
  static inline bool BannerViewReloadFlag = false;
  static inline bool InterstitialShowFlag = false;
  static inline bool InterstitialReloadFlag = false;
  static inline std::string Langauge = "";
  static inline int SystemNowYear = 0;
};

// Restores every field above to its initial value. The advert identifiers
// return to the values last given by ConfigureAdIds (the defaults otherwise).
void ResetSharedState();
void ConfigureAdIds(std::string appId, std::string bannerId, std::string interstitialId);
