// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The local advertising service: answers on later pumps, keeps a call log.
#include "platform/ads_local.hpp"

#include <gtest/gtest.h>

#include "support/test_engine.hpp"

namespace {

using pp::AdEvent;
using pp::LocalAdService;
using Lines = std::vector<std::string>;

// Exercises the local advert service mostly on its own, with Pump called by hand in place of
// frames. Set-up and load calls are logged when made, but their answers wait in the service for a
// pump, so the tests compare the state before and after one. Adverts report through the listener
// given to OnEvent, and TakeCalls hands over the log. The constructor flag selects a preview, in
// which an interstitial stays up longer. The last test checks how the engine installs, pumps and
// replaces the service.
pp::AdRequest TestRequest() {
  pp::AdRequest r;
  r.testDevices = {"SIMULATOR", "TEST_ID"};
  r.keywords = {"game", "puzzle"};
  r.extras = {{"color_bg", "9B30FF"}};
  return r;
}

TEST(AdsLocalTest, SetUpCallsAreLoggedAndInitialisationCompletesOnALaterPump) {
  LocalAdService ads(false);
  bool done = false;
  ads.SetiOSAppPauseOnBackground(true);
  pp::RequestConfiguration config;
  config.testDeviceIds = {"SIMULATOR", "TEST_ID"};
  ads.SetRequestConfiguration(config);
  ads.Initialize([&] { done = true; });
  EXPECT_FALSE(done);
  ads.Pump();
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads.initialized());
  EXPECT_EQ(ads.TakeCalls(), (Lines{"SetiOSAppPauseOnBackground true",
                                    "SetRequestConfiguration childDirected=unspecified "
                                    "testDevices=SIMULATOR,TEST_ID",
                                    "Initialize"}));
  // TakeCalls empties the log as it returns it, so a second call has nothing to give.
  EXPECT_TRUE(ads.TakeCalls().empty());
}

// A pump runs what was queued before it began. The action queued from inside "a" is left for the
// next pump, so an action that queues itself again cannot keep one pump running for ever.
TEST(AdsLocalTest, MainLoopActionsRunOnTheNextPumpInOrder) {
  LocalAdService ads(false);
  Lines ran;
  ads.RunOnMainLoop([&] {
    ran.push_back("a");
    ads.RunOnMainLoop([&] { ran.push_back("c"); });  // queued during a pump: the next one
  });
  ads.RunOnMainLoop([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  ads.Pump();
  EXPECT_EQ(ran, (Lines{"a", "b"}));
  ads.Pump();
  EXPECT_EQ(ran, (Lines{"a", "b", "c"}));
}

TEST(AdsLocalTest, BannerLoadsOnTheNextPumpAndShowsUntilDestroyed) {
  LocalAdService ads(true);
  EXPECT_TRUE(ads.preview());
  auto banner = ads.CreateBanner("banner-unit", 720, pp::BannerPosition::Bottom);
  std::vector<AdEvent> events;
  banner->OnEvent([&](AdEvent e) { events.push_back(e); });
  banner->Load(TestRequest());
  EXPECT_FALSE(banner->IsLoaded());
  EXPECT_FALSE(ads.bannerShowing());
  ads.Pump();
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(ads.bannerShowing());
  EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
  // Leaves an answer pending when Destroy comes; the pump after it must neither deliver Loaded nor
  // bring the banner back.
  banner->Load(TestRequest());
  banner->Destroy();
  ads.Pump();
  EXPECT_EQ(events.size(), 1u);  // nothing after Destroy
  EXPECT_FALSE(ads.bannerShowing());
  // The second Load is logged but has no Event line after it, since its answer was cancelled.
  EXPECT_EQ(ads.TakeCalls(),
            (Lines{"CreateBanner banner-unit width=720 position=bottom",
                   "Load banner banner-unit testDevices=SIMULATOR,TEST_ID keywords=game,puzzle "
                   "childDirected=false extras=color_bg:9B30FF",
                   "Event banner Loaded",
                   "Load banner banner-unit testDevices=SIMULATOR,TEST_ID keywords=game,puzzle "
                   "childDirected=false extras=color_bg:9B30FF",
                   "Destroy banner banner-unit"}));
}

TEST(AdsLocalTest, ShownInterstitialOpensThenClosesOnTheFollowingPumps) {
  LocalAdService ads(false);
  auto inter = ads.CreateInterstitial("inter-unit");
  std::vector<AdEvent> events;
  inter->OnEvent([&](AdEvent e) { events.push_back(e); });
  // Showing too early is reported as an event and leaves the advert usable: the load and show
  // below still work.
  inter->Show();  // not loaded yet
  ads.Pump();
  EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToShow});
  inter->Load({});
  ads.Pump();
  inter->Show();
  EXPECT_FALSE(inter->IsLoaded());  // used up by showing
  // Without a preview the interstitial is up for one pump: this one opens it and the next closes
  // it.
  ads.Pump();
  EXPECT_TRUE(ads.interstitialShowing());
  ads.Pump();
  EXPECT_FALSE(ads.interstitialShowing());
  EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::FailedToShow, AdEvent::Loaded, AdEvent::Opening,
                                          AdEvent::Closed}));
  // Kept in a variable because TakeCalls empties the log and two checks need the lines.
  const Lines calls = ads.TakeCalls();
  EXPECT_EQ(calls[0], "CreateInterstitial inter-unit");
  EXPECT_EQ(calls.back(), "Event interstitial Closed");
}

TEST(AdsLocalTest, APreviewKeepsItsInterstitialPlaceholderUpForNinetyPumps) {
  LocalAdService ads(true);
  auto inter = ads.CreateInterstitial("inter-unit");
  std::vector<AdEvent> events;
  inter->OnEvent([&](AdEvent e) { events.push_back(e); });
  inter->Load({});
  ads.Pump();
  inter->Show();
  ads.Pump();  // opens
  // The opening pump is not one of the ninety: 89 more leave the placeholder up, and the 90th,
  // below, closes it.
  for (int i = 0; i < 89; ++i) ads.Pump();
  EXPECT_TRUE(ads.interstitialShowing());
  ads.Pump();
  EXPECT_FALSE(ads.interstitialShowing());
  EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed}));
}

// Three events arrive over the two pumps after Show. The reward comes ahead of the close, so a
// listener that acts on Closed has already heard of a reward earned.
TEST(AdsLocalTest, RewardedAdEarnsItsRewardBeforeClosing) {
  LocalAdService ads(false);
  auto rewarded = ads.CreateRewarded("reward-unit");
  std::vector<AdEvent> events;
  rewarded->OnEvent([&](AdEvent e) { events.push_back(e); });
  rewarded->Load({});
  ads.Pump();
  rewarded->Show();
  ads.Pump();
  ads.Pump();
  EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening,
                                          AdEvent::UserEarnedReward, AdEvent::Closed}));
}

TEST(AdsLocalTest, AnAdDroppedBeforeItsAnswerGetsNoEvents) {
  LocalAdService ads(false);
  int events = 0;
  auto inter = ads.CreateInterstitial("u");
  inter->OnEvent([&](AdEvent) { ++events; });
  inter->Load({});
  // The advert goes while its answer is still pending; the pump must drop that answer rather than
  // call into an object that no longer exists.
  inter.reset();
  ads.Pump();
  EXPECT_EQ(events, 0);
}

TEST(AdsLocalTest, TheEngineInstallsTheLocalServiceAndPumpsItOncePerFrame) {
  pp::test::TestEngine t;
  auto* installed = dynamic_cast<LocalAdService*>(&t.engine().ads());
  ASSERT_NE(installed, nullptr);
  EXPECT_FALSE(installed->preview());
  int ran = 0;
  t.engine().ads().RunOnMainLoop([&] { ++ran; });
  // The action is queued between frames and runs within the next one, with no Pump call by the
  // test.
  t.Frames(1);
  EXPECT_EQ(ran, 1);
  // The engine now holds the new service, so the pointer taken above is not used again and ads()
  // is asked afresh.
  t.engine().SetAdService(pp::MakeLocalAdService(true));
  EXPECT_TRUE(dynamic_cast<LocalAdService&>(t.engine().ads()).preview());
  EXPECT_STREQ(pp::AdEventName(AdEvent::FailedToLoad), "FailedToLoad");
}

}  // namespace
