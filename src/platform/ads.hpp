// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The advertising-service interface: banner, interstitial and rewarded formats,
// request configuration, events, and running an action on the main loop. The
// built-in service is local: it never touches the network, reports loads as
// done on a later frame and shows nothing unless asked to draw placeholders.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pp {

enum class AdEvent {
  Loaded,
  FailedToLoad,
  Opening,
  FailedToShow,
  Closed,
  LeavingApplication,
  UserEarnedReward
};
const char* AdEventName(AdEvent e);

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  bool tagForChildDirectedTreatment = false;
  std::vector<std::pair<std::string, std::string>> extras;
};

struct RequestConfiguration {
  enum class ChildDirected { Unspecified, True, False } childDirected = ChildDirected::Unspecified;
  std::vector<std::string> testDeviceIds;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// A held advert. Events are delivered to the handler on the main loop.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual void OnEvent(std::function<void(AdEvent)> handler) = 0;
};

enum class BannerPosition { Top, Bottom };

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
  // The handler runs once, on a later frame, when initialisation is complete.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Runs the action during a later frame on the main loop.
  virtual void RunOnMainLoop(std::function<void()> action) = 0;
  // An anchored adaptive banner of the full screen width for the current
  // orientation.
  virtual std::unique_ptr<Ad> CreateBanner(const std::string& unitId, int widthPixels,
                                           BannerPosition position) = 0;
  virtual std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<Ad> CreateRewarded(const std::string& unitId) = 0;
  // Engine side: called once per frame on the main loop.
  virtual void Pump() = 0;
};

// The local service. With preview set, the sdl backend draws placeholders for
// a loaded banner and a shown interstitial.
std::unique_ptr<AdService> MakeLocalAdService(bool preview);

}  // namespace pp
