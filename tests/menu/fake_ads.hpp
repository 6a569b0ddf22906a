// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// An advertising service that records every call, lets the test decide when
// an advert is loaded and fires events on request.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.hpp"

namespace menutest {

// The service and the adverts it creates append to this one record, so the order of calls holds
// across both. They share ownership of it, which lets a test keep reading after the service or an
// advert is gone.
struct AdLog {
  std::vector<std::string> calls;
  pp::RequestConfiguration config;
  std::vector<pp::AdRequest> requests;
  // Kept by Initialize and not run there. It is empty until then, and a second Initialize replaces
  // it; the test calls it to complete the start-up.
  std::function<void()> initDone;
  // Actions wait here in the order they were queued. Nothing in the fake runs or removes them, so
  // the test does both.
  std::vector<std::function<void()>> mainLoop;
  int bannerWidth = 0;
  pp::BannerPosition bannerPosition = pp::BannerPosition::Top;
};

class FakeAd : public pp::Ad {
 public:
  FakeAd(std::shared_ptr<AdLog> log, pp::AdFormat format, std::string unit, std::string kind)
      : log_(std::move(log)), format_(format), unit_(std::move(unit)), kind_(std::move(kind)) {}
  pp::AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unit_; }
  // Only records the request: no event fires and the loaded flag stays as it was. A test plays the
  // outcome by setting the flag and calling Fire.
  void Load(const pp::AdRequest& request) override {
    log_->calls.push_back(kind_ + ".Load");
    log_->requests.push_back(request);
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override { log_->calls.push_back(kind_ + ".Show"); }
  // Logs the call and changes nothing else, so the handler can still receive events while the
  // object lives.
  void Destroy() override { log_->calls.push_back(kind_ + ".Destroy"); }
  void OnEvent(std::function<void(pp::AdEvent)> handler) override { handler_ = std::move(handler); }
  // Runs the handler synchronously, inside the test's own call. Before OnEvent has been called the
  // event is dropped.
  void Fire(pp::AdEvent e) {
    if (handler_) handler_(e);
  }

  bool loaded = false;

 private:
  std::shared_ptr<AdLog> log_;
  pp::AdFormat format_;
  std::string unit_;
  std::string kind_;
  std::function<void(pp::AdEvent)> handler_;
};

class FakeAdService : public pp::AdService {
 public:
  explicit FakeAdService(std::shared_ptr<AdLog> log) : log_(std::move(log)) {}
  void SetiOSAppPauseOnBackground(bool pause) override {
    log_->calls.push_back(std::string("PauseOnBackground ") + (pause ? "on" : "off"));
  }
  void SetRequestConfiguration(const pp::RequestConfiguration& config) override {
    log_->calls.push_back("SetRequestConfiguration");
    log_->config = config;
  }
  void Initialize(std::function<void()> onComplete) override {
    log_->calls.push_back("Initialize");
    log_->initDone = std::move(onComplete);
  }
  void RunOnMainLoop(std::function<void()> action) override {
    log_->calls.push_back("RunOnMainLoop");
    log_->mainLoop.push_back(std::move(action));
  }
  std::unique_ptr<pp::Ad> CreateBanner(const std::string& unitId, int widthPixels,
                                       pp::BannerPosition position) override {
    log_->calls.push_back("CreateBanner " + unitId);
    log_->bannerWidth = widthPixels;
    log_->bannerPosition = position;
    return Keep(std::make_unique<FakeAd>(log_, pp::AdFormat::Banner, unitId, "banner"));
  }
  std::unique_ptr<pp::Ad> CreateInterstitial(const std::string& unitId) override {
    log_->calls.push_back("CreateInterstitial " + unitId);
    return Keep(std::make_unique<FakeAd>(log_, pp::AdFormat::Interstitial, unitId, "interstitial"));
  }
  std::unique_ptr<pp::Ad> CreateRewarded(const std::string& unitId) override {
    log_->calls.push_back("CreateRewarded " + unitId);
    return Keep(std::make_unique<FakeAd>(log_, pp::AdFormat::Rewarded, unitId, "rewarded"));
  }
  void Pump() override {}

  // The last advert created (owned by the game).
  FakeAd* last = nullptr;

 private:
  // Takes the raw pointer before ownership moves to the caller. The pointer is valid only while
  // the caller keeps that advert, and the next Create call overwrites it.
  std::unique_ptr<pp::Ad> Keep(std::unique_ptr<FakeAd> ad) {
    last = ad.get();
    return ad;
  }
  std::shared_ptr<AdLog> log_;
};

}  // namespace menutest
