// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The start-up controller: launch, the advertising set-up, the advert
// scheduler's order and waits, the request contents and the event hooks.
#include "menu/start_script.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu/fake_ads.hpp"
#include "platform/ads_local.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

using menutest::AdLog;
using menutest::FakeAd;
using menutest::FakeAdService;
using Calls = std::vector<std::string>;

// Runs the start-up controller frame by frame against a fake advert service and checks what it
// asks of that service. The fixture installs the fake before it loads the Start scene, so the
// controller's calls land in a log that the fixture and the service share. Tests then raise the
// static flags of StartScriptState or call the controller directly, run frames, and compare the
// logged calls, StepCount and the flags. The fake stores callbacks until a test invokes them, so
// set-up moves on and events fire when the test says. The last test uses the built-in local
// service instead, which answers by itself.
struct StartUp {
  explicit StartUp(std::string language = "English")
      : t(720, 1280, std::move(language)), ads(std::make_shared<AdLog>()) {
    auto service = std::make_unique<FakeAdService>(ads);
    // Taken before the move below, which leaves the local pointer null.
    fake = service.get();
    t.engine().SetAdService(std::move(service));
    t.world().RegisterScene("Start", BuildStartScene);
    t.world().RegisterScene("Menu", [](pp::World& w) { w.CreateObject("MenuStandIn"); });
    t.world().LoadSceneNow("Start");
  }
  // Dereferences both lookups, so the StartScript object must exist; it outlives the load of Menu,
  // so this works before and after it.
  StartScript& start() { return *t.world().Find("StartScript")->GetComponent<StartScript>(); }
  // The calls made during the next frame.
  Calls Frame(float dt) {
    // Cleared first, so the result holds this frame's calls alone; whatever a test logged by
    // calling the controller directly is dropped too.
    ads->calls.clear();
    t.Frames(1, dt);
    return ads->calls;
  }
  // Counts over everything logged since the last clear. The whole string must match, unit id
  // included.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), call));
  }

  pp::test::TestEngine t;
  std::shared_ptr<AdLog> ads;
  // Not owned: the engine holds the service, so this is valid while that service stays installed.
  FakeAdService* fake = nullptr;
};

constexpr float kDt = 0.0625f;  // exact in binary: the 0.1 s waits end in the second frame

// Two frames of 0.25 s make 0.5 s and stay in Start; the third reaches 0.75 s and Menu is active
// when that frame ends.
TEST(StartScriptTest, LaunchLoadsTheMenuOnceAfterThreeQuartersOfASecond) {
  StartUp s;
  s.t.Frames(2, 0.25f);
  EXPECT_EQ(s.t.world().activeScene(), "Start");
  s.t.Frames(1, 0.25f);
  EXPECT_EQ(s.t.world().activeScene(), "Menu");
  s.t.Frames(20, 0.25f);
  int menus = 0;
  s.t.world().ForEach([&](pp::GameObject& o) { menus += o.name() == "MenuStandIn"; });
  EXPECT_EQ(menus, 1);
  ASSERT_NE(s.t.world().Find("StartScript"), nullptr);  // kept across the load

  const int year = s.t.engine().Today().year;
  EXPECT_EQ(StartScriptState::SystemNowYear, year);
  EXPECT_TRUE(s.t.Logged("Start  " + std::to_string(year)));
  EXPECT_EQ(StartScriptState::outputMessage, "Start");
}

// At 60 frames a second the float frame times add up a hair short of 0.75 s and 0.1 s;
// the waits still end in the first frame in which they have fully passed.
TEST(StartScriptTest, WaitsOfSixtyFramesASecondEndInTheFrameTheyHavePassed) {
  constexpr float kSixtieth = 1.0f / 60;
  StartUp s;
  // 44 frames are about 0.733 s, one short of the 45 that make 0.75 s.
  s.t.Frames(44, kSixtieth);
  EXPECT_EQ(s.t.world().activeScene(), "Start");
  s.t.Frames(1, kSixtieth);
  EXPECT_EQ(s.t.world().activeScene(), "Menu");  // frame 45
  s.t.Frames(10, kSixtieth);
  StartScriptState::InterstitialReloadFlag = true;
  const std::string load = "CreateInterstitial " + StartScriptState::AD_INTER_ID;
  // The frame that takes the flag adds nothing to the wait, so the 0.1 s is the 6 frames after it,
  // 6/60.
  EXPECT_EQ(s.Frame(kSixtieth), Calls{});  // taken: the 0.1 s wait begins
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.Frame(kSixtieth), Calls{}) << i;
  EXPECT_EQ(s.Frame(kSixtieth), (Calls{load, "interstitial.Load"}));  // 6 frames later
}

// The banner request passes through two callbacks that the fake merely stores: the end of
// initialisation, then an action for the main loop. The test runs each by hand, so the log shows
// that neither step skips ahead.
TEST(StartScriptTest, SetUpConfiguresTheServiceAndAsksForTheFirstBannerFromTheMainLoop) {
  StartUp s;
  EXPECT_EQ(s.Frame(kDt), (Calls{"PauseOnBackground on", "SetRequestConfiguration", "Initialize"}));
  EXPECT_EQ(s.ads->config.childDirected, pp::RequestConfiguration::ChildDirected::Unspecified);
  EXPECT_EQ(s.ads->config.testDeviceIds, (Calls{"SIMULATOR", "TEST_ID"}));

  ASSERT_TRUE(s.ads->initDone);
  s.ads->calls.clear();
  s.ads->initDone();
  EXPECT_EQ(s.ads->calls, (Calls{"RunOnMainLoop"}));
  ASSERT_EQ(s.ads->mainLoop.size(), 1u);
  s.ads->mainLoop[0]();
  EXPECT_EQ(s.ads->calls, (Calls{"RunOnMainLoop", "CreateBanner " + StartScriptState::AD_BANNER_ID,
                                 "banner.Load"}));
  // The banner is as wide as the fixture's 720 screen.
  EXPECT_EQ(s.ads->bannerWidth, 720);
  EXPECT_EQ(s.ads->bannerPosition, pp::BannerPosition::Bottom);
}

// Checks one request against the fixed contents the controller gives it; testId is the one part
// that varies. A failed ASSERT returns from this helper alone, not from the calling test.
void ExpectRequest(const pp::AdRequest& r, const std::string& testId) {
  EXPECT_EQ(r.testDevices, (Calls{"SIMULATOR", testId}));
  EXPECT_EQ(r.keywords, (Calls{""}));
  EXPECT_FALSE(r.tagForChildDirectedTreatment);
  ASSERT_EQ(r.extras.size(), 1u);
  EXPECT_EQ(r.extras[0].first, "color_bg");
  EXPECT_EQ(r.extras[0].second, "9B30FF");
}

// Three loads and a direct CreateAdRequest must agree, so a format that built a different request
// of its own would fail here.
TEST(StartScriptTest, EveryLoadCarriesTheRequestOfCreateAdRequest) {
  for (const std::string testId : {"", "device-42"}) {
    StartUp s;
    s.t.Frames(1, kDt);
    // Set after the first frame, so a pass shows that TEST_ID is read when a request is built.
    StartScriptState::TEST_ID = testId;
    StartScript& start = s.start();
    start.RequestBannerAd();
    start.RequestAndLoadInterstitialAd();
    start.RequestAndLoadRewardedAd();
    // Exactly three, because the fake does not report initialisation as done by itself and so no
    // set-up banner joins them.
    ASSERT_EQ(s.ads->requests.size(), 3u);
    for (const pp::AdRequest& r : s.ads->requests) ExpectRequest(r, testId);
    ExpectRequest(start.CreateAdRequest(), testId);
  }
}

TEST(StartScriptTest, AdvertUnitsAreTheConfiguredSettings) {
  // The ids are given before the fixture builds the Start scene, and the adverts created later
  // carry them.
  ConfigureAdIds("app~1", "banner/2", "inter/3");
  {
    StartUp s;
    s.t.Frames(1, kDt);
    EXPECT_EQ(StartScriptState::APP_ID, "app~1");
    s.start().RequestBannerAd();
    s.start().RequestAndLoadInterstitialAd();
    s.start().RequestAndLoadRewardedAd();
    EXPECT_EQ(s.Count("CreateBanner banner/2"), 1);
    EXPECT_EQ(s.Count("CreateInterstitial inter/3"), 1);
    // The rewarded advert has no setting among the three, and none of those ids appears in its
    // call.
    EXPECT_EQ(s.Count("CreateRewarded "), 1);
  }
  // The ids outlast the engine of the block, so the defaults go back for later tests. The checks
  // above are EXPECTs, so a failed one cannot skip this line.
  ConfigureAdIds(kDefaultAdAppId, kDefaultAdBannerId, kDefaultAdInterstitialId);
}

// All four flags at once: one per frame, show, interstitial reload, banner
// reload, banner removal; each reload goes out after its 0.1 s wait.
TEST(StartScriptTest, SchedulerTakesOneFlagPerFrameInItsOrderWithItsWaits) {
  // StepCount shows where the scheduler stands: 0 is idle, 2101 the interstitial wait, 3101 the
  // banner wait, and during a wait no further flag is taken. With 0.0625 s frames, the reload
  // taken in frame 2 has waited 0.0625 s in frame 3 and 0.125 s, past 0.1 s, in frame 4, which
  // sends the request.
  StartUp s;
  s.t.Frames(1, kDt);
  using S = StartScriptState;
  S::InterstitialShowFlag = S::InterstitialReloadFlag = true;
  S::BannerViewReloadFlag = S::BannerViewCloseFlag = true;
  const std::string inter = "CreateInterstitial " + S::AD_INTER_ID;
  const std::string banner = "CreateBanner " + S::AD_BANNER_ID;
  // What one frame must log and leave behind; a flag still true is a request waiting its turn.
  struct FrameCase {
    Calls calls;
    int step;
    bool show, reloadInter, reloadBanner, close;
  };
  const FrameCase frames[] = {
      {{}, 0, false, true, true, true},  // show: nothing held, nothing shown
      {{}, 2101, false, false, true, true},
      {{}, 2101, false, false, true, true},
      {{inter, "interstitial.Load"}, 0, false, false, true, true},
      {{}, 3101, false, false, false, true},
      {{}, 3101, false, false, false, true},
      {{banner, "banner.Load"}, 0, false, false, false, true},
      {{"banner.Destroy"}, 0, false, false, false, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    const FrameCase& f = frames[i];
    EXPECT_EQ(s.Frame(kDt), f.calls) << "frame " << i + 1;
    EXPECT_EQ(s.start().StepCount, f.step) << "frame " << i + 1;
    EXPECT_EQ(S::InterstitialShowFlag, f.show) << "frame " << i + 1;
    EXPECT_EQ(S::InterstitialReloadFlag, f.reloadInter) << "frame " << i + 1;
    EXPECT_EQ(S::BannerViewReloadFlag, f.reloadBanner) << "frame " << i + 1;
    EXPECT_EQ(S::BannerViewCloseFlag, f.close) << "frame " << i + 1;
  }
  EXPECT_TRUE(s.t.Logged("Reload  Interstitial "));
  // Destroying the banner of frame 7 leaves this message as it was, while dropping a held
  // interstitial would have set it.
  EXPECT_EQ(S::outputMessage, "Start");  // nothing was held to destroy
}

// A show needs no wait step, so the removal can act in the very next frame.
TEST(StartScriptTest, ShowAndBannerRemovalRaisedTogetherActInConsecutiveFrames) {
  StartUp s;
  s.t.Frames(1, kDt);
  s.start().RequestBannerAd();
  s.start().RequestAndLoadInterstitialAd();
  // last is the advert created most recently, so the interstitial has to be requested after the
  // banner for this to mark it loaded.
  s.fake->last->loaded = true;
  StartScriptState::InterstitialShowFlag = true;
  StartScriptState::BannerViewCloseFlag = true;
  EXPECT_EQ(s.Frame(kDt), (Calls{"interstitial.Show"}));
  EXPECT_EQ(s.Frame(kDt), (Calls{"banner.Destroy"}));
  EXPECT_EQ(s.start().bannerView, nullptr);
  EXPECT_EQ(s.Frame(kDt), Calls{});
}

// A flag is a single pending request. Taking it clears it before the wait, so one raised during
// the wait survives and starts a second full reload: frame 1 takes the first, frame 3 sends it,
// frame 4 takes the second and frame 6 sends that.
TEST(StartScriptTest, ReloadRaisedDuringTheWaitIsTakenOnceIdleAgain) {
  StartUp s;
  s.t.Frames(1, kDt);
  StartScriptState::InterstitialReloadFlag = true;
  s.Frame(kDt);
  StartScriptState::InterstitialReloadFlag = true;
  s.Frame(kDt);
  EXPECT_EQ(s.start().StepCount, 2101);
  EXPECT_TRUE(StartScriptState::InterstitialReloadFlag);
  EXPECT_EQ(s.Frame(kDt),
            (Calls{"CreateInterstitial " + StartScriptState::AD_INTER_ID, "interstitial.Load"}));
  // The frame that ends the wait sends its request and takes no flag, so the second reload is
  // still pending.
  EXPECT_TRUE(StartScriptState::InterstitialReloadFlag);
  // Taken now: the held interstitial is dropped before the new request.
  EXPECT_EQ(s.Frame(kDt), (Calls{"interstitial.Destroy"}));
  EXPECT_EQ(StartScriptState::outputMessage, "interstitial.Destroy");
  EXPECT_FALSE(StartScriptState::InterstitialReloadFlag);
  EXPECT_EQ(s.start().interstitialAd, nullptr);
  s.Frame(kDt);
  EXPECT_EQ(s.Frame(kDt),
            (Calls{"CreateInterstitial " + StartScriptState::AD_INTER_ID, "interstitial.Load"}));
}

// A show that cannot happen is used up instead of being kept for later, both with nothing held and
// with an interstitial that has not loaded.
TEST(StartScriptTest, ShowWithNothingLoadedIsDroppedAndLaterRequestsAreServed) {
  StartUp s;
  s.t.Frames(1, kDt);
  StartScriptState::InterstitialShowFlag = true;
  EXPECT_EQ(s.Frame(kDt), Calls{});
  EXPECT_EQ(s.start().StepCount, 0);

  s.start().RequestAndLoadInterstitialAd();  // held, not loaded yet
  StartScriptState::InterstitialShowFlag = true;
  EXPECT_EQ(s.Frame(kDt), Calls{});
  EXPECT_FALSE(StartScriptState::InterstitialShowFlag);

  // The dropped shows do not block the scheduler: this reload goes through its usual three frames,
  // take, wait and send.
  StartScriptState::BannerViewReloadFlag = true;
  s.Frame(kDt);
  s.Frame(kDt);
  EXPECT_EQ(s.Frame(kDt), (Calls{"CreateBanner " + StartScriptState::AD_BANNER_ID, "banner.Load"}));
}

TEST(StartScriptTest, DestroyingWithNothingHeldDoesNothing) {
  StartUp s;
  s.t.Frames(1, kDt);
  // Drops the set-up calls that the first frame logged.
  s.ads->calls.clear();
  s.start().DestroyBannerAd();
  s.start().DestroyInterstitialAd();
  s.start().ShowRewardedAd();
  StartScriptState::BannerViewCloseFlag = true;
  // Frames rather than Frame, which would clear the log and hide anything the direct calls above
  // had made.
  s.t.Frames(1, kDt);
  EXPECT_EQ(s.ads->calls, Calls{});
}

// Unlike an interstitial reload, a second rewarded request sends no Destroy for the advert it
// replaces.
TEST(StartScriptTest, RewardedAdvertIsReplacedWithoutBeingDestroyed) {
  StartUp s;
  s.t.Frames(1, kDt);
  s.ads->calls.clear();
  s.start().RequestAndLoadRewardedAd();
  s.start().RequestAndLoadRewardedAd();
  s.start().ShowRewardedAd();
  EXPECT_EQ(s.ads->calls, (Calls{"CreateRewarded ", "rewarded.Load", "CreateRewarded ",
                                 "rewarded.Load", "rewarded.Show"}));
}

// Fires seven events on every format, even those the format does not pass on. A count of 0 marks
// these: banner and interstitial ignore FailedToShow and UserEarnedReward, rewarded ignores
// LeavingApplication.
TEST(StartScriptTest, EachFormatInvokesTheHooksOfItsEvents) {
  using E = pp::AdEvent;
  const E all[] = {E::Loaded, E::FailedToLoad,       E::Opening,         E::FailedToShow,
                   E::Closed, E::LeavingApplication, E::UserEarnedReward};
  struct FormatCase {
    int format;               // 0 banner, 1 interstitial, 2 rewarded
    std::vector<int> counts;  // per hook, in the order of `hooks` below
  };
  const FormatCase cases[] = {
      {0, {1, 1, 1, 0, 1, 1, 0}}, {1, {1, 1, 1, 0, 1, 1, 0}}, {2, {1, 1, 1, 1, 1, 0, 1}}};
  for (const FormatCase& c : cases) {
    StartUp s;
    s.t.Frames(1, kDt);
    StartScript& start = s.start();
    AdHook* hooks[] = {&start.OnAdLoadedEvent,        &start.OnAdFailedToLoadEvent,
                       &start.OnAdOpeningEvent,       &start.OnAdFailedToShowEvent,
                       &start.OnAdClosedEvent,        &start.OnAdLeavingApplicationEvent,
                       &start.OnUserEarnedRewardEvent};
    std::vector<int> counts(7, 0);
    // counts is shared by reference, while h is copied so that each listener keeps its own index.
    for (size_t h = 0; h < 7; ++h) hooks[h]->AddListener([&counts, h] { ++counts[h]; });
    if (c.format == 0) start.RequestBannerAd();
    if (c.format == 1) start.RequestAndLoadInterstitialAd();
    if (c.format == 2) start.RequestAndLoadRewardedAd();
    // Taken after the request, so lines logged by the request itself are not put down to the
    // events.
    const size_t logged = s.t.log().size();
    for (E e : all) s.fake->last->Fire(e);
    EXPECT_EQ(counts, c.counts) << "format " << c.format;
    // The hooks are all an event does: no flag, no step, no log line.
    EXPECT_EQ(s.t.log().size(), logged);
    EXPECT_EQ(start.StepCount, 0);
    EXPECT_FALSE(StartScriptState::InterstitialShowFlag ||
                 StartScriptState::InterstitialReloadFlag ||
                 StartScriptState::BannerViewReloadFlag || StartScriptState::BannerViewCloseFlag);
  }
}

// The same launch on the built-in local service, read from its call log.
TEST(StartScriptTest, LocalServiceLogShowsTheSetUpAndTheFirstBannerRequest) {
  pp::test::TestEngine t;
  t.world().RegisterScene("Start", BuildStartScene);
  t.world().RegisterScene("Menu", [](pp::World& w) { w.CreateObject("MenuStandIn"); });
  t.world().LoadSceneNow("Start");
  // One pump for each link of the chain: the first ends initialisation, the second runs the
  // main-loop action that creates and loads the banner, the third delivers Loaded. At 0.1875 s the
  // launch has not reached Menu yet.
  t.Frames(3, kDt);
  auto* local = dynamic_cast<pp::LocalAdService*>(&t.engine().ads());
  ASSERT_NE(local, nullptr);
  const std::string unit = StartScriptState::AD_BANNER_ID;
  EXPECT_EQ(
      local->TakeCalls(),
      (Calls{"SetiOSAppPauseOnBackground true",
             "SetRequestConfiguration childDirected=unspecified testDevices=SIMULATOR,TEST_ID",
             "Initialize", "CreateBanner " + unit + " width=720 position=bottom",
             "Load banner " + unit +
                 " testDevices=SIMULATOR, keywords= childDirected=false "
                 "extras=color_bg:9B30FF",
             "Event banner Loaded"}));
}

}  // namespace
