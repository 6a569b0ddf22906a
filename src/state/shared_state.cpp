#include "state/shared_state.hpp"

namespace {
std::string gAppId = kDefaultAdAppId;
std::string gBannerId = kDefaultAdBannerId;
std::string gInterstitialId = kDefaultAdInterstitialId;
}  // namespace

void ConfigureAdIds(std::string appId, std::string bannerId, std::string interstitialId) {
  gAppId = std::move(appId);
  gBannerId = std::move(bannerId);
  gInterstitialId = std::move(interstitialId);
  StartScriptState::APP_ID = gAppId;
  StartScriptState::AD_BANNER_ID = gBannerId;
  StartScriptState::AD_INTER_ID = gInterstitialId;
}

void ResetSharedState() {
  using M = MenuScriptState;
  M::CurrentScore = 0;
  M::CurrentTotalScore = 0;
  M::ReshuffleCount = 0;
  M::HintCount = 0;
  M::SelStyle = 0;
  M::SelLevel = 0;
  M::SelStep = 0;
  M::SelNewStep = 0;
  M::SelSoundFlag = true;
  M::SelContinueFlag = false;
  M::CurrentRunTime = 0.0f;
  M::TabDefBuf.fill(0);
  M::SavedFileFlag = false;

  using P = PlayScriptState;
  P::FinalFlag = 0;
  P::enPairAmounmt = 0;
  P::CardAmount = 0;
  P::ReadyRunFlag = false;
  P::PauseFlag = false;
  P::ProgressCleanFlag = 1;
  P::SeledBonusFlag = false;
  P::SeledBonusValue = -1;
  P::PlayAudioIndex = -1;
  P::DirectNextPlay = false;

  using C = MakeCubeState;
  C::TabDef = {};
  C::childCubeObj.fill({});
  C::childCubeObjIdx = {};
  C::childCubeObjType = {};
  C::MasterX = C::MasterZ = 0;
  C::MasterRot = 0;
  C::DefMaxX = 0;
  C::DefMaxY = 0;
  C::ContinueColumns = 0;
  C::ContinueRows = 0;
  C::RepTime = 0;
  C::BusyTime = 0;
  C::enPairAmounmt = 0;
  C::SeledCount = 0;
  C::ShowHintTime = 0;
  for (int i = 0; i < 34; ++i) C::TabDefInit[static_cast<size_t>(i)] = i + 1;
  C::TabDefInit[34] = 0;

  using B = BonusScriptState;
  B::childCubeObj.fill({});
  B::SeledFlag = false;
  B::SeledCardOpened = false;

  using S = StartScriptState;
  S::AD_BANNER_ID = gBannerId;
  S::AD_INTER_ID = gInterstitialId;
  S::AD_REWARD_ID = "";
  S::APP_ID = gAppId;
  S::TEST_ID = "";
  S::outputMessage = "";
  S::BannerViewCloseFlag = false;
  S::BannerViewReloadFlag = false;
  S::InterstitialShowFlag = false;
  S::InterstitialReloadFlag = false;
  S::Langauge = "";
  S::SystemNowYear = 0;
}
