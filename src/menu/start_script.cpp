// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// StartScript: set-up, the menu load and the advert scheduler.
#include "menu/start_script.hpp"
#include "platform/countdown.hpp"

#include "platform/engine.hpp"
#include "state/shared_names.hpp"

namespace {
constexpr float kReloadWait = 0.1f;  // reload requests go out this much later
}  // namespace

std::string StartScript::NormaliseLanguage(const std::string& platformName) {
  if (platformName == "ChineseTraditional" || platformName == "ChineseSimplified") return "Chinese";
  return platformName;
}

void StartScript::Awake() {
  // The scheduler and the adverts it holds must survive the menu load in Start1.
  pp::TheWorld().DontDestroyOnLoad(&gameObject());
  Langauge = NormaliseLanguage(pp::E().DeviceLanguage());
}

void StartScript::Start() {
  outputMessage = "Start";
  SystemNowYear = pp::E().Today().year;
  pp::Log("Start  " + std::to_string(SystemNowYear));

  pp::AdService& ads = pp::E().ads();
  ads.SetiOSAppPauseOnBackground(true);
  pp::RequestConfiguration config;
  config.childDirected = pp::RequestConfiguration::ChildDirected::Unspecified;
  config.testDeviceIds = {"SIMULATOR", "TEST_ID"};
  ads.SetRequestConfiguration(config);
  // The completion handler may come from the service's side: it goes back to
  // this object through its handle, never a pointer kept meanwhile.
  pp::ObjectRef self = &gameObject();
  ads.Initialize([self] {
    if (pp::GameObject* obj = self.Get())
      if (auto* start = obj->GetComponent<StartScript>()) start->HandleInitCompleteAction();
  });
}

void StartScript::HandleInitCompleteAction() {
  pp::ObjectRef self = &gameObject();
  // With the local service this costs one more frame: the completion handler runs in one Pump, and
  // the banner request it queues runs in the next.
  pp::E().ads().RunOnMainLoop([self] {
    if (pp::GameObject* obj = self.Get())
      if (auto* start = obj->GetComponent<StartScript>()) start->RequestBannerAd();
  });
}

void StartScript::Start1() { pp::TheWorld().LoadScene(scene_names::kMenu); }

void StartScript::Update() {
  // Once the countdown reaches zero this block is skipped, so the menu is loaded from here only
  // once.
  if (StartTime > 0) {
    pp::CountDown(StartTime, pp::DeltaTime());
    if (StartTime <= 0) Start1();
  }
  // A request raised during a reload wait keeps its flag and is taken when the step is back at
  // kIdle.
  if (StepCount == kIdle) TakeRequest();
  if (StepTime >= 0) pp::CountDown(StepTime, pp::DeltaTime());
  RunStep();
}

// One request per frame, in this order; the others stay raised.
void StartScript::TakeRequest() {
  // Showing comes before reloading. With both flags up, the held interstitial is shown first and
  // dropped on the next frame; the other way round, the show would find a fresh advert still
  // loading.
  if (InterstitialShowFlag) {
    InterstitialShowFlag = false;
    StepCount = kShowInterstitial;
  } else if (InterstitialReloadFlag) {
    InterstitialReloadFlag = false;
    StepCount = kDropInterstitial;
  } else if (BannerViewReloadFlag) {
    BannerViewReloadFlag = false;
    StepCount = kBannerReloadBegin;
  } else if (BannerViewCloseFlag) {
    // Comes after the reload, so when both banner flags are up the banner is reloaded first and
    // then removed, leaving none.
    BannerViewCloseFlag = false;
    StepCount = kRemoveBanner;
  }
}

void StartScript::RunStep() {
  switch (StepCount) {
    case kShowInterstitial:
      ShowInterstitialAd();
      StepCount = kIdle;
      break;
    case kDropInterstitial:
      // Set after this frame's countdown, so the wait starts with the next frame. At 0.03 s a
      // frame, the request goes out on the fourth frame from here.
      StepTime = kReloadWait;
      StepCount = kInterstitialReloadWait;
      if (interstitialAd != nullptr) {
        outputMessage = "interstitial.Destroy";
        DestroyInterstitialAd();
      }
      pp::Log("Reload  Interstitial ");
      break;
    case kInterstitialReloadWait:
      if (StepTime > 0) break;
      RequestAndLoadInterstitialAd();
      StepCount = kIdle;
      break;
    // Unlike the interstitial, the old banner stays up during the wait; RequestBannerAd destroys
    // it just before creating the new one.
    case kBannerReloadBegin:
      StepTime = kReloadWait;
      StepCount = kBannerReloadWait;
      break;
    case kBannerReloadWait:
      if (StepTime > 0) break;
      StepCount = kIdle;
      RequestBannerAd();
      break;
    case kRemoveBanner:
      StepTime = kReloadWait;
      DestroyBannerAd();
      StepCount = kIdle;
      break;
    default:
      break;
  }
}
