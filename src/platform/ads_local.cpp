// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/ads_local.hpp"

#include <algorithm>

namespace pp {

// Deliver writes these names into the log that TakeCalls hands out, so changing a string changes
// the log.
const char* AdEventName(AdEvent e) {
  switch (e) {
    case AdEvent::Loaded:
      return "Loaded";
    case AdEvent::FailedToLoad:
      return "FailedToLoad";
    case AdEvent::Opening:
      return "Opening";
    case AdEvent::FailedToShow:
      return "FailedToShow";
    case AdEvent::Closed:
      return "Closed";
    case AdEvent::LeavingApplication:
      return "LeavingApplication";
    case AdEvent::UserEarnedReward:
      return "UserEarnedReward";
  }
  return "Unknown";
}

namespace {

const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

// Gives "a,b" for two items and an empty string for an empty list.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) {
    if (!out.empty()) out += ',';
    out += s;
  }
  return out;
}

// What one advert is doing; shared by the Ad handle and the queued actions.
struct AdState {
  // Has no default value; MakeAd sets it before anyone else sees the state.
  AdFormat format;
  std::string unit;
  // Turned on by the step Load queues, off when a full-screen advert is shown or any advert is
  // destroyed.
  bool loaded = false;
  // Stays false for banners, which count as visible once loaded.
  bool showing = false;
  // Goes one way: nothing sets it back, and from then on no event is delivered.
  bool destroyed = false;
  std::function<void(AdEvent)> handler;
};

}  // namespace

// Owned jointly by the service and every advert handle, so a handle that outlives the service can
// still write to the log.
struct LocalAdService::Core {
  std::vector<std::string> calls;
  std::vector<std::function<void()>> queue;  // runs on the next Pump
  bool initialized = false;
  // Weak, so this list keeps no advert alive; Pump clears out the expired entries.
  std::vector<std::weak_ptr<AdState>> ads;
  // Full-screen adverts on show: closed after this many further Pumps (one;
  // a preview keeps its placeholder up for about a second and a half).
  struct Closing {
    std::weak_ptr<AdState> ad;
    int pumps;
  };
  std::vector<Closing> closing;
  int showPumps = 1;

  void Deliver(const std::shared_ptr<AdState>& ad, AdEvent e) {
    // Tested before logging, so the log shows only events that were really delivered, with or
    // without a handler set.
    if (ad->destroyed) return;
    calls.push_back(std::string("Event ") + FormatName(ad->format) + " " + AdEventName(e));
    if (ad->handler) {
      auto handler = ad->handler;  // a copy: the handler may replace itself
      handler(e);
    }
  }
};

namespace {

class LocalAd : public Ad {
 public:
  LocalAd(std::shared_ptr<LocalAdService::Core> core, std::shared_ptr<AdState> state)
      : core_(std::move(core)), state_(std::move(state)) {}
  // Matters when a handler drops its own advert during an event: the running step still holds the
  // state and sees from this flag that it must stop.
  ~LocalAd() override { state_->destroyed = true; }

  AdFormat format() const override { return state_->format; }
  const std::string& unitId() const override { return state_->unit; }

  void Load(const AdRequest& request) override {
    std::string line = std::string("Load ") + FormatName(state_->format) + " " + state_->unit;
    line += " testDevices=" + Join(request.testDevices);
    line += " keywords=" + Join(request.keywords);
    line += request.tagForChildDirectedTreatment ? " childDirected=true" : " childDirected=false";
    std::vector<std::string> extras;
    for (const auto& [k, v] : request.extras) extras.push_back(k + ":" + v);
    line += " extras=" + Join(extras);
    // Logged before the destroyed test, so a call on a destroyed advert still leaves its line.
    core_->calls.push_back(std::move(line));
    if (state_->destroyed) return;
    Later([](LocalAdService::Core& core, const std::shared_ptr<AdState>& ad) {
      // Set before the event, so a handler of Loaded can already call Show.
      ad->loaded = true;
      core.Deliver(ad, AdEvent::Loaded);
    });
  }

  bool IsLoaded() const override { return state_->loaded && !state_->destroyed; }

  void Show() override {
    core_->calls.push_back(std::string("Show ") + FormatName(state_->format) + " " + state_->unit);
    if (state_->destroyed || state_->format == AdFormat::Banner) return;  // banners show on load
    if (!state_->loaded) {
      Later([](LocalAdService::Core& core, const std::shared_ptr<AdState>& ad) {
        core.Deliver(ad, AdEvent::FailedToShow);
      });
      return;
    }
    // A full-screen ad is used up by showing it.
    state_->loaded = false;
    Later([](LocalAdService::Core& core, const std::shared_ptr<AdState>& ad) {
      ad->showing = true;
      core.Deliver(ad, AdEvent::Opening);
      // The Opening handler may have destroyed the advert, which then must not be queued for
      // closing.
      if (ad->destroyed) return;
      // With showPumps 1 the advert opens in one Pump and closes in the next; with 90 it closes in
      // the ninetieth Pump after opening.
      core.closing.push_back({ad, core.showPumps});
    });
  }

  void Destroy() override {
    core_->calls.push_back(std::string("Destroy ") + FormatName(state_->format) + " " +
                           state_->unit);
    state_->destroyed = true;
    state_->loaded = false;
    state_->showing = false;
  }

  void OnEvent(std::function<void(AdEvent)> handler) override {
    // One handler per advert: a second call replaces the first.
    state_->handler = std::move(handler);
  }

 private:
  // Queues `step` for the next Pump; it is dropped if the ad is gone by then.
  template <class F>
  void Later(F step) {
    // Core owns the queue, so a strong reference to Core inside a queued step would keep Core
    // alive through itself.
    std::weak_ptr<AdState> weak = state_;
    std::weak_ptr<LocalAdService::Core> core = core_;
    core_->queue.push_back([weak, core, step] {
      auto a = weak.lock();
      auto c = core.lock();
      if (a && c && !a->destroyed) step(*c, a);
    });
  }

  std::shared_ptr<LocalAdService::Core> core_;
  std::shared_ptr<AdState> state_;
};

std::unique_ptr<Ad> MakeAd(const std::shared_ptr<LocalAdService::Core>& core, AdFormat format,
                           std::string unit) {
  auto state = std::make_shared<AdState>();
  state->format = format;
  state->unit = std::move(unit);
  // Lets bannerShowing and interstitialShowing find the advert; the returned handle holds the
  // lasting strong reference.
  core->ads.push_back(state);
  return std::make_unique<LocalAd>(core, std::move(state));
}

}  // namespace

LocalAdService::LocalAdService(bool preview) : preview_(preview), core_(std::make_shared<Core>()) {
  if (preview) core_->showPumps = 90;
}

LocalAdService::~LocalAdService() = default;

// This and SetRequestConfiguration have no effect beyond their log line.
void LocalAdService::SetiOSAppPauseOnBackground(bool pause) {
  core_->calls.push_back(std::string("SetiOSAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void LocalAdService::SetRequestConfiguration(const RequestConfiguration& config) {
  const char* child = "unspecified";
  if (config.childDirected == RequestConfiguration::ChildDirected::True) child = "true";
  if (config.childDirected == RequestConfiguration::ChildDirected::False) child = "false";
  core_->calls.push_back(std::string("SetRequestConfiguration childDirected=") + child +
                         " testDevices=" + Join(config.testDeviceIds));
}

void LocalAdService::Initialize(std::function<void()> onComplete) {
  core_->calls.push_back("Initialize");
  core_->queue.push_back([core = std::weak_ptr<Core>(core_), onComplete = std::move(onComplete)] {
    // Set before onComplete runs, so the handler already sees the service as initialised, and set
    // even when no handler was given.
    if (auto c = core.lock()) c->initialized = true;
    if (onComplete) onComplete();
  });
}

void LocalAdService::RunOnMainLoop(std::function<void()> action) {
  // An empty function is left out because Pump calls each queued action without testing it.
  if (action) core_->queue.push_back(std::move(action));
}

std::unique_ptr<Ad> LocalAdService::CreateBanner(const std::string& unitId, int widthPixels,
                                                 BannerPosition position) {
  core_->calls.push_back("CreateBanner " + unitId + " width=" + std::to_string(widthPixels) +
                         " position=" + (position == BannerPosition::Top ? "top" : "bottom"));
  return MakeAd(core_, AdFormat::Banner, unitId);
}

std::unique_ptr<Ad> LocalAdService::CreateInterstitial(const std::string& unitId) {
  core_->calls.push_back("CreateInterstitial " + unitId);
  return MakeAd(core_, AdFormat::Interstitial, unitId);
}

std::unique_ptr<Ad> LocalAdService::CreateRewarded(const std::string& unitId) {
  core_->calls.push_back("CreateRewarded " + unitId);
  return MakeAd(core_, AdFormat::Rewarded, unitId);
}

void LocalAdService::Pump() {
  // Adverts shown in an earlier Pump close once their time is up.
  std::vector<Core::Closing> closing;
  // Closing comes before the queue, so an advert opened by a step in this Pump is not counted down
  // until the next. The swap lets entries go back into the member list while the local one is
  // walked.
  closing.swap(core_->closing);
  for (Core::Closing& c : closing) {
    auto a = c.ad.lock();
    if (!a || a->destroyed) continue;
    if (--c.pumps > 0) {
      core_->closing.push_back(c);
      continue;
    }
    a->showing = false;
    // The reward comes before Closed. If its handler destroys the advert, Deliver drops the Closed
    // event.
    if (a->format == AdFormat::Rewarded) core_->Deliver(a, AdEvent::UserEarnedReward);
    core_->Deliver(a, AdEvent::Closed);
  }
  // Work queued during this Pump waits for the next one.
  std::vector<std::function<void()>> due;
  // Swapping also keeps the loop valid, since actions may append to the member queue while they
  // run.
  due.swap(core_->queue);
  for (auto& action : due) action();
  auto& ads = core_->ads;
  ads.erase(std::remove_if(ads.begin(), ads.end(), [](const auto& w) { return w.expired(); }),
            ads.end());
}

// Empties the log as it hands it out, so each line is returned once.
std::vector<std::string> LocalAdService::TakeCalls() {
  std::vector<std::string> out;
  out.swap(core_->calls);
  return out;
}

bool LocalAdService::initialized() const { return core_->initialized; }

bool LocalAdService::bannerShowing() const {
  return std::any_of(core_->ads.begin(), core_->ads.end(), [](const auto& w) {
    auto a = w.lock();
    // Loaded stands for visible here, because Show returns early for banners and never sets
    // showing.
    return a && a->format == AdFormat::Banner && a->loaded && !a->destroyed;
  });
}

// True from the Opening step until the Pump that closes the advert; rewarded adverts are not
// counted.
bool LocalAdService::interstitialShowing() const {
  return std::any_of(core_->ads.begin(), core_->ads.end(), [](const auto& w) {
    auto a = w.lock();
    return a && a->format == AdFormat::Interstitial && a->showing && !a->destroyed;
  });
}

std::unique_ptr<AdService> MakeLocalAdService(bool preview) {
  return std::make_unique<LocalAdService>(preview);
}

}  // namespace pp
