/*
 * Sends events through the hub's static functions and reads back what the backends behind
 * CloudEvents, AttributionEvents and MakerPosts received. Many payloads are compared as whole JSON
 * text, so the order of the parameters counts as much as their values. Tests that patch settings
 * or add content call Restart afterwards and send their events only then.
 */
#include "tracking/tracking_manager.h"

#include "engine/storage/resources.h"
#include "engine/widgets/button.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/tracking_test.h"

namespace {

using kivra::tracking::TrackingEvent;
using Hub = kivra::tracking::TrackingManager;

class AnalyticsHub : public TrackingTest {
 protected:
  /// The last event of that name as the cloud backend got it, less the life time.
  static std::string Sent(std::string_view name) {
    Json values = CloudEvents().Last(name);
    // The life time comes from the hub's counter and not from a test's arguments, so it is taken
    // out to allow exact comparison.
    if (values.IsMap()) values.AsMap().erase(Hub::kLifeTime);
    return values.Dump();
  }
};

TEST_F(AnalyticsHub, DeliversWhatWasQueuedBeforeTheBackendStartedInOrder) {
  std::vector<std::string> names = CloudEvents().Names();
  std::erase_if(names, [](const std::string& name) { return !name.starts_with("boot_"); });
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.back(), "boot_completed");
  // The first step is reported before it starts the hub.
  EXPECT_EQ(CloudEvents().Count("boot_step") + 1, CloudEvents().Last("boot_step")["step"].AsInt());

  waitForBoot = false;
  Restart();
  // This goes out before the attribution service has started and must not turn up ahead of the two
  // events that follow.
  Hub::SendEvent("too_early");
  ASSERT_TRUE(RunUntil([] { return Use<local::LocalAttribution>().started; }));
  Hub::SendEvent("first");
  Hub::SendEvent("second");
  EXPECT_TRUE(CloudEvents().Names().empty());
  FinishBoot();
  names = CloudEvents().Names();
  // Only the head of the list matters here. With fewer than two events delivered, resize would pad
  // with empty names and the comparison would fail.
  names.resize(2);
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnalyticsHub, AddsDefaultsAndTheLifeTime) {
  Hub::OnEnterView("Shop");
  Hub::SetDefaultEventParameters("level", 4);
  EXPECT_THROW(Hub::SetDefaultEventParameters("level", nullptr), std::invalid_argument);
  // Arguments are read as pairs of name and value. The event's own level 9 wins over the default
  // 4, the null value and the name that is a number are dropped, the empty text stays, true
  // becomes "True", and the last name, which has no value, is left out.
  Hub::SendEvent("drop", {"level", 9, "gone", nullptr, 7, "bad key", "empty", "", "won", true, "trailing"});
  EXPECT_TRUE(TakeError("must be text"));
  EXPECT_EQ(Sent("drop"), R"({"level":9,"empty":"","won":"True","view":"Shop"})");

  // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
  for (const auto& [seconds, text] : {std::pair{12.5, "12"}, {13.5, "14"}, {13.4, "13"}}) {
    *Hub::lifeTime = seconds;
    Hub::SendEvent("tick");
    EXPECT_EQ(AttributionEvents().Last("tick")["life_time"].AsString(), text);
  }

  // An event built with Create goes out bare, without the defaults set above or the life time.
  Hub::SendEvent(TrackingEvent::Create("bare", 5));
  EXPECT_EQ(CloudEvents().Last("bare").Dump(), R"({"value":5})");
}

TEST_F(AnalyticsHub, RoutesByTheSettings) {
  PatchAsset("ThirdPartyConfig", R"({"trackingConfig": {
    "appFlyerConfig": {"androidKey": "key"},
    "vendors": [{"id": 1, "className": "FirebaseTrackingVendor"},
                {"id": 2, "className": "AppFlyerTrackingVendor", "asDefault": false},
                {"id": 3, "className": "KivraVendor", "enabled": false},
                {"id": 4, "className": "Nobody"}, {"id": 5, "className": "AdjustTrackingVendor"}],
    "customEvents": [{"name": "moved", "vendorIds": [1]}, {"name": "moved", "vendorIds": [2]},
                     {"name": "muted", "vendorIds": [3]}]}})");
  Restart();
  EXPECT_TRUE(TakeError("kivra.tracking.Nobody is null"));

  // Vendor 2 is no default, so plain does not reach attribution. Of the two entries for moved the
  // later one counts and sends it to attribution alone. The only vendor of muted is disabled, so
  // plain remains the cloud's last event.
  for (const char* name : {"plain", "moved", "muted"}) Hub::SendEvent(name);
  EXPECT_EQ(CloudEvents().Names().back(), "plain");
  EXPECT_EQ(AttributionEvents().Names(), std::vector<std::string>{"moved"});
  EXPECT_TRUE(MakerPosts().Names().empty());
}

TEST_F(AnalyticsHub, CountsDaysAndMatches) {
  EXPECT_EQ(CloudEvents().Count("day_play"), 0);
  Calendar::Advance(24 * 3600);
  Restart();
  EXPECT_EQ(Sent("day_play"), R"({"day":2})");

  // Neither event goes out on every call: after 75 calls of each, the last day reported is 30 and
  // the last match count is 70.
  for (int i = 0; i < 75; ++i) {
    Hub::OnFirstLoginDay();
    Hub::OnMatchFinished();
  }
  EXPECT_EQ(Sent("day_play"), R"({"day":30})");
  EXPECT_EQ(Sent("match_finished"), R"({"count":70})");
}

TEST_F(AnalyticsHub, LevelEventsSetTheLevelOfRevenueEvents) {
  // No level has started yet, so the event carries level 1 and the mode Normal.
  Hub::OnAdRevenueSdk("LEADER", "USD", 0.25);
  EXPECT_EQ(Sent("ad_revenue_sdk"),
            R"({"ad_format":"banner","level":1,"level_mode":"Normal","value":0.25,"currency":"USD"})");

  Hub::OnLevelStart(3, "Hard", 2);
  EXPECT_EQ(Sent("level_start"), R"({"level":"3","value":3,"level_mode":"Hard","attempt_num":2})");
  // The numbers from 5 to 12 all differ, so the text shows which argument lands in which field.
  // The empty optional leaves no field behind.
  Hub::OnLevelEnd(4, "Hard", 1, 0, false, 5, 6, 7, 8, std::nullopt, 9, 10, 11, 12);
  EXPECT_EQ(Sent("level_end"),
            R"({"level":"4","value":4,"level_mode":"Hard","level_score":0,"attempt_num":1,"action_num":6,)"
            R"("continue_num":7,"use_item_num":8,"play_time":5,"remain_item":11,"remain_move":10,"remain_space":12,)"
            R"("remain_time":9,"win":"False"})");

  // Level 4 comes from the level end just before, not from the level start.
  Hub::OnIAPPurchased("4.90", "EUR", 1, "vip", "7");
  EXPECT_EQ(Sent("iap_sdk"), R"({"revenue":"4.90","currency":"EUR","quantity":1,"content_id":"vip","receipt_id":"1",)"
                             R"("reward_id":"7","level":4,"level_mode":"Hard","value":"4.90"})");
}

TEST_F(AnalyticsHub, UsesTheAttributionSdksOwnNames) {
  Hub::OnTutorialCompleted("intro");
  EXPECT_EQ(AttributionEvents().Last("af_tutorial_completion")["af_tutorial_id"].AsString(), "intro");
  Hub::OnUserLogin("account");
  EXPECT_EQ(AttributionEvents().Last("user_login").Dump(), "{}");
}

TEST_F(AnalyticsHub, PassesOnOnlyPlausibleAndWantedRevenue) {
  const char* const kRevenue = local::LocalAttribution::kAdRevenueEntry;
  *Hub::ignoreGAMAdImpression = true;
  // The flag drops the admanager impression, and 0.51 is too high and yields only an error event.
  // The 0.5 further down still passes.
  Hub::OnAdsImpress("AppLovin", "applovin", "admanager", "unit", "INTER", "USD", 0.1);
  Hub::OnAdmobAdRevenue({"unit", "native", "source", 0.51, "USD", 1});
  EXPECT_EQ(CloudEvents().Count("ad_revenue_sdk_error"), 1);
  EXPECT_EQ(CloudEvents().Count("ad_impression") + CloudEvents().Count("ad_revenue_sdk"), 0);
  EXPECT_EQ(AttributionEvents().Count(kRevenue), 0);

  Hub::OnAdsImpress("AppLovin", "applovin", "source", "unit", "INTER", "USD", 0.1);
  EXPECT_EQ(AttributionEvents().Last(kRevenue).Dump(),
            R"({"placement":"INTER","network":"source","mediation":"Mediation","currency":"USD","revenue":0.1})");
  Hub::OnAdmobAdRevenue({"unit", "native", "source", 0.5, "USD", 1});
  EXPECT_EQ(Sent("admob_ad_revenue"),
            R"({"valuemicros":0.5,"currency":"USD","precision":1,"adunitid":"unit","network":"admob_native"})");
  EXPECT_EQ(CloudEvents().Count("ad_revenue_sdk"), 2);
}

TEST_F(AnalyticsHub, FollowsTheLevelStatWhereThereIsOne) {
  options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
  Restart();
  ASSERT_TRUE(kivra::UserData::SetStat("Level", 7));
  // No default was set by hand: the hub takes the level from the stat.
  Hub::SendEvent("drop");
  EXPECT_EQ(Sent("drop"), R"({"level":7})");
}

TEST_F(AnalyticsHub, HearsTheWalletAndButtons) {
  kivra::UserCurrency::Get("Coin")->AddValue(30, false, "gift");
  EXPECT_EQ(Sent("earn_virtual_currency"), R"({"value":30,"virtual_currency_name":"Coin","source":"gift"})");
  EXPECT_TRUE(Use<local::LocalAnalytics>().userProperties.contains("balance_Coin"));

  Button::AnyEvent().Raise({ButtonEvent::Kind::Click, "Shop", "Buy"});
  Button::AnyEvent().Raise({ButtonEvent::Kind::Down, "Shop", "Sell"});
  Button::AnyEvent().Raise({ButtonEvent::Kind::Click, "General", "Close"});
  // Buy is still the last click reported, so neither a press nor a click in the General category
  // makes an event.
  EXPECT_EQ(Sent("btn_click"), R"({"category":"Shop","name":"Buy"})");
}

}  // namespace
