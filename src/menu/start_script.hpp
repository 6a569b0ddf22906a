// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The start-up controller: lives for the whole process. It names the device
// language, sets up the advertising service, loads the menu 0.75 s after
// launch and then, every frame, runs the advert scheduler that serves the
// request flags raised by the menu and the play scene.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads.hpp"
#include "platform/behaviour.hpp"
#include "state/shared_state.hpp"

// A list of listeners invoked when the advertising service reports an event.
class AdHook {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Invoke() const {
    for (const auto& l : listeners_) l();
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

class StartScript : public pp::Behaviour, public StartScriptState {
 public:
  // Scheduler step codes (StepCount).
  static constexpr int kIdle = 0;
  static constexpr int kShowInterstitial = 2000;
  static constexpr int kDropInterstitial = 2100;
  static constexpr int kInterstitialReloadWait = 2101;
  static constexpr int kBannerReloadBegin = 3100;
  static constexpr int kBannerReloadWait = 3101;
  static constexpr int kRemoveBanner = 3200;

  // When created: kept across scene loads; the device language.
  void Awake() override;
  // Before the first frame: status, year, advertising service set-up.
  void Start() override;
  // Once per frame: the menu load countdown, then the advert scheduler.
  void Update() override;

  void RequestBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyBannerAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  pp::AdRequest CreateAdRequest() const;
  void Start1();
  void HandleInitCompleteAction();

  // "ChineseTraditional" and "ChineseSimplified" read as "Chinese"; every
  // other name is kept.
  static std::string NormaliseLanguage(const std::string& platformName);

  std::unique_ptr<pp::Ad> bannerView;
  std::unique_ptr<pp::Ad> interstitialAd;
  std::unique_ptr<pp::Ad> rewardedAd;
  AdHook OnAdLoadedEvent;
  AdHook OnAdFailedToLoadEvent;
  AdHook OnAdOpeningEvent;
  AdHook OnAdFailedToShowEvent;
  AdHook OnUserEarnedRewardEvent;
  AdHook OnAdClosedEvent;
  AdHook OnAdLeavingApplicationEvent;
  float StartTime = 0.75f;
  float StepTime = 0;
  int StepCount = 0;

 private:
  void RegisterEvents(pp::Ad& ad);
  void TakeRequest();
  void RunStep();
};
