// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// StartScript: the advert requests and their event hooks.
#include "menu/start_script.hpp"
#include "platform/engine.hpp"

namespace {

// Which hook an event of a format invokes; null for the events the format's
// handler does not take.
AdHook* HookFor(StartScript& s, pp::AdFormat format, pp::AdEvent event) {
  // Failed shows and rewards reach listeners for the rewarded format alone, leaving the
  // application for the other two. A failed interstitial show, for example, invokes no hook.
  const bool rewarded = format == pp::AdFormat::Rewarded;
  switch (event) {
    case pp::AdEvent::Loaded:
      return &s.OnAdLoadedEvent;
    case pp::AdEvent::FailedToLoad:
      return &s.OnAdFailedToLoadEvent;
    case pp::AdEvent::Opening:
      return &s.OnAdOpeningEvent;
    case pp::AdEvent::Closed:
      return &s.OnAdClosedEvent;
    case pp::AdEvent::FailedToShow:
      return rewarded ? &s.OnAdFailedToShowEvent : nullptr;
    case pp::AdEvent::UserEarnedReward:
      return rewarded ? &s.OnUserEarnedRewardEvent : nullptr;
    case pp::AdEvent::LeavingApplication:
      return rewarded ? nullptr : &s.OnAdLeavingApplicationEvent;
  }
  return nullptr;
}

}  // namespace

pp::AdRequest StartScript::CreateAdRequest() const {
  pp::AdRequest request;
  request.testDevices = {"SIMULATOR", TEST_ID};
  request.keywords = {""};
  request.tagForChildDirectedTreatment = false;
  request.extras = {{"color_bg", "9B30FF"}};
  return request;
}

void StartScript::RegisterEvents(pp::Ad& ad) {
  // The handler keeps an object handle and a copy of the format, not this object or the advert, so
  // an event that arrives after the object is gone is dropped.
  pp::ObjectRef self = &gameObject();
  const pp::AdFormat format = ad.format();
  ad.OnEvent([self, format](pp::AdEvent event) {
    pp::GameObject* obj = self.Get();
    StartScript* start = obj != nullptr ? obj->GetComponent<StartScript>() : nullptr;
    if (start == nullptr) return;
    if (AdHook* hook = HookFor(*start, format, event)) hook->Invoke();
  });
}

void StartScript::RequestBannerAd() {
  // The old banner goes first, so two are never held at once.
  DestroyBannerAd();
  bannerView =
      pp::E().ads().CreateBanner(AD_BANNER_ID, pp::ScreenWidth(), pp::BannerPosition::Bottom);
  if (bannerView == nullptr) return;
  // Registered before Load so that the handler is in place for the load's own events.
  RegisterEvents(*bannerView);
  bannerView->Load(CreateAdRequest());
}

// The load finishes on a later frame at the earliest, so ShowInterstitialAd called straight after
// this shows nothing.
void StartScript::RequestAndLoadInterstitialAd() {
  DestroyInterstitialAd();
  interstitialAd = pp::E().ads().CreateInterstitial(AD_INTER_ID);
  if (interstitialAd == nullptr) return;
  RegisterEvents(*interstitialAd);
  interstitialAd->Load(CreateAdRequest());
}

void StartScript::ShowInterstitialAd() {
  // A show request with nothing loaded is dropped, not kept for later.
  if (interstitialAd != nullptr && interstitialAd->IsLoaded()) interstitialAd->Show();
}

// Does nothing when no banner is held, which lets RequestBannerAd call it unconditionally.
void StartScript::DestroyBannerAd() {
  if (bannerView == nullptr) return;
  bannerView->Destroy();
  bannerView.reset();
}

void StartScript::DestroyInterstitialAd() {
  if (interstitialAd == nullptr) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void StartScript::RequestAndLoadRewardedAd() {
  // A rewarded advert already held is replaced without being destroyed.
  rewardedAd = pp::E().ads().CreateRewarded(AD_REWARD_ID);
  if (rewardedAd == nullptr) return;
  RegisterEvents(*rewardedAd);
  rewardedAd->Load(CreateAdRequest());
}

void StartScript::ShowRewardedAd() {
  // There is no IsLoaded test here, unlike for the interstitial. With the local service, an advert
  // not yet loaded answers with FailedToShow, which reaches OnAdFailedToShowEvent.
  if (rewardedAd != nullptr) rewardedAd->Show();
}
