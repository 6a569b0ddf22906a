// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The built-in advertising service. It never touches the network: every
// request is answered on a later Pump (one frame later), as a real service
// would answer on a later frame, and every call is written to an ordered log
// that tests and the scripted mode read.
//   Initialize           -> onComplete runs on the next Pump
//   RunOnMainLoop        -> the action runs on the next Pump
//   Load                 -> Loaded on the next Pump; IsLoaded() true from then
//   Show (interstitial,  -> Opening on the next Pump, Closed on the one after
//         rewarded)         (a rewarded ad earns its reward just before Closed);
//                           showing an ad that is not loaded gives FailedToShow
//   Destroy              -> no more events from that ad
// A banner shows as soon as it has loaded. With preview set, the sdl backend
// draws placeholders for a showing banner and interstitial.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.hpp"

namespace pp {

class LocalAdService : public AdService {
 public:
  explicit LocalAdService(bool preview);
  ~LocalAdService() override;

  void SetiOSAppPauseOnBackground(bool pause) override;
  void SetRequestConfiguration(const RequestConfiguration& config) override;
  void Initialize(std::function<void()> onComplete) override;
  void RunOnMainLoop(std::function<void()> action) override;
  std::unique_ptr<Ad> CreateBanner(const std::string& unitId, int widthPixels,
                                   BannerPosition position) override;
  std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<Ad> CreateRewarded(const std::string& unitId) override;
  void Pump() override;

  // The calls and delivered events so far, oldest first; the log is cleared.
  std::vector<std::string> TakeCalls();
  bool preview() const { return preview_; }
  bool initialized() const;
  // A loaded banner that was not destroyed (what a preview would draw).
  bool bannerShowing() const;
  // An interstitial between its Opening and its Closed.
  bool interstitialShowing() const;

  struct Core;  // shared with the ads it created, which may outlive it

 private:
  bool preview_;
  std::shared_ptr<Core> core_;
};

}  // namespace pp
