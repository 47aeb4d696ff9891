#include "ads/ads.h"
#include "app/boot/system_boot.h"
#include "local/device/local_android.h"
#include "support/tracking_test.h"
#include "tracking/cloud/consent_info_updator.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/cloud/remote_config.h"

namespace {

using namespace kivra;

class BackendStart : public TrackingTest {
 protected:
  // Restart then returns while the boot is still under way, which leaves time to change what a
  // later boot step will read.
  BackendStart() { waitForBoot = false; }
};

// Each case needs a start of its own, as consent is applied during the boot. The digits before the
// bar decide the four grants, and the list behind it the two vendors. With neither, as in the last
// case, all four are granted and both vendors refused. The text search shows in the fourth case:
// 2878 is found inside 128780.
TEST_F(BackendStart, AppliesThePlayersConsent) {
  const struct {
    const char* answer;
    /// Analytics storage, ad storage, ad user data and ad personalisation.
    std::string granted;
    bool mediation;
    /// Found by a text search, unlike the mediation's exact id.
    bool levelPlay;
  } cases[] = {
      {"1011111111|2~89.981.2878", "1111", true, true},
      {"0111111111|2~19810", "0001", false, false},
      {"1110111111|3~981.2878", "1110", false, false},
      {"1111111111|1~128780", "1111", false, true},
      {"11111", "1101", false, false},
      {"|", "1111", false, false},
  };
  for (const auto& [answer, granted, mediation, levelPlay] : cases) {
    SCOPED_TRACE(answer);
    Restart();
    Use<local::LocalConsent>().answer = answer;
    ASSERT_TRUE(RunUntil(FirebaseManager::Initialized));

    const auto& analytics = Use<local::LocalAnalytics>();
    std::string applied;
    // Builds one digit for each consent type, in the order of the container, to compare with
    // `granted`. Its last digit is ad personalisation, which the user property below must repeat.
    for (const auto& [type, status] : analytics.consent) applied += status == sdk::ConsentStatus::Granted ? '1' : '0';
    EXPECT_EQ(applied, granted);
    EXPECT_EQ(analytics.userProperties.ValueOr("allow_personalized_ads"), granted.back() == '1' ? "True" : "False");
    EXPECT_EQ(ConsentInfoUpdator::PurposeConsentsResult->IsAppLovinConsent, mediation);
    EXPECT_EQ(ConsentInfoUpdator::PurposeConsentsResult->IsLevelPlayConsent, levelPlay);
  }
}

TEST_F(BackendStart, StartsMessagingAndLogsNoToken) {
  ASSERT_TRUE(RunUntil([] { return Use<local::LocalAttribution>().started; }));
  // Switched on before the rest of the boot, so that the lines about the tokens are there to be
  // counted.
  Log::SetEnabled(true);
  FinishBoot();
  const auto& backend = Use<local::LocalBackend>();
  EXPECT_EQ(backend.topics, std::vector<std::string>{"generic"});
  EXPECT_EQ(Use<local::LocalAttribution>().uninstallToken, backend.messagingToken);
  EXPECT_EQ(CountLogged("Installations token"), 1);
  EXPECT_EQ(CountLogged(backend.installationToken), 0);
}

// The first run fetches the 5 and the second is watched. The value reads as the default 60 until
// remote values have started, so a 5 when the advertisements start proves the order.
TEST_F(BackendStart, RemoteValuesThenAdsThenRemindersStartAfterConsent) {
  WriteAsset("StandIns/RemoteValues.json", R"({"gap": 5})");
  Restart();
  FinishBoot();
  Restart();
  // Remote values that an earlier run fetched are read only once their start has come.
  std::string atAdsStart;
  ads::Ads::OnInitialized->Connect(*app, [&] {
    atAdsStart =
        Format("consent {0:d}, remote values {1:d}, reminders {2:d}", !Use<local::LocalAnalytics>().consent.empty(),
               RemoteConfig::GetInt("gap", 60) == 5, !Use<local::LocalNotificationCentre>().channels.empty());
  });
  FinishBoot();
  EXPECT_EQ(atAdsStart, "consent 1, remote values 1, reminders 0");
  EXPECT_FALSE(Use<local::LocalNotificationCentre>().channels.empty());
}

TEST_F(BackendStart, TheGameBootsWithoutTheBackend) {
  Use<local::LocalBackend>().status = sdk::DependencyStatus::UnavailableMissing;
  FinishBoot();
  EXPECT_TRUE(TakeError("dependencies: UnavailableMissing"));
  EXPECT_TRUE(CloudEvents().Names().empty());
  EXPECT_TRUE(Use<local::LocalNotificationCentre>().channels.empty());
  EXPECT_EQ(RemoteConfig::GetInt("gap", 60), 60);
}

TEST_F(BackendStart, CustomConsentLeavesTheStartToTheProduct) {
  Ref<SystemBoot> step;
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(step = Scene::FindComponent<SystemBoot>()); }));
  // Has to be set before the boot reaches this step, hence the wait for the component alone.
  step->useCustomConsent = step->alreadyInitFirebase = true;
  FinishBoot();
  EXPECT_EQ(Use<local::LocalAndroid>().CountCalls("UpdateConsentInfo"), 0);
  EXPECT_FALSE(FirebaseManager::Initialized());

  // The product's own call comes after the boot is over, and boot_completed is still logged, once.
  step->InitFirebase();
  EXPECT_EQ(CloudEvents().Count("boot_completed"), 1);
}

class RemoteValues : public TrackingTest {
 protected:
  struct Tuning {
    int lives = 3;
    int coins = 10;

    void Fields(Archive& a) { a("lives", lives)("coins", coins); }
    bool operator==(const Tuning&) const = default;
  };
};

// Values that do not fit the type asked for give the caller's default, but a whole number too
// large for an int is cut to its low 32 bits: 4294967297 is 2^32 + 1, so GetInt gives 1.
TEST_F(RemoteValues, FallBackToTheCallersDefault) {
  WriteAsset("StandIns/RemoteValues.json", R"({"big": 4294967297, "word": "maybe", "on": true, "share": 0.5,
    "some": {"coins": 20}, "broken": {"lives": 5, "coins": "many"}, "empty": ""})");
  Restart();
  EXPECT_TRUE(FirebaseManager::IsRemoteConfigFetched());

  EXPECT_EQ(RemoteConfig::GetInt("big", 0), 1);
  EXPECT_EQ(RemoteConfig::GetLong("big", 0), 4294967297);
  EXPECT_EQ(RemoteConfig::GetDouble("share", 0), 0.5);
  EXPECT_TRUE(RemoteConfig::GetBool("on", false));
  EXPECT_EQ(RemoteConfig::GetString("missing", "plain"), "plain");
  EXPECT_TRUE(RemoteConfig::GetBool("word", true));
  EXPECT_EQ(Json(Use<local::LocalRemoteValues>().defaults).Dump(), R"({"word":true})");

  // Fields that the value leaves out keep the default's: coins become 20, lives stay 3.
  EXPECT_EQ(RemoteConfig::Get("some", Tuning{}), (Tuning{3, 20}));
  EXPECT_EQ(RemoteConfig::Get("some", std::make_shared<Tuning>())->coins, 20);
  // One bad field discards the whole object: "broken" has usable lives of 5, yet the result is {3,
  // 10} and not {5, 10}.
  for (const char* key : {"broken", "empty", "word", "missing"})
    EXPECT_EQ(RemoteConfig::Get(key, Tuning{}), Tuning{}) << key;
  EXPECT_THROW(RemoteConfig::GetObject("some", std::shared_ptr<Tuning>()), std::invalid_argument);
}

TEST_F(RemoteValues, OutlastAFailedFetch) {
  WriteAsset("StandIns/RemoteValues.json", R"({"gap": 5})");
  Restart();
  // The run before has fetched the 5 in a full boot. This one must pause, so that the fetch can be
  // made to fail before it happens.
  waitForBoot = false;
  Restart();
  Use<local::LocalRemoteValues>().fetchFails = true;
  FinishBoot();
  EXPECT_TRUE(TakeError("could not be fetched"));
  EXPECT_FALSE(FirebaseManager::IsRemoteConfigFetched());
  EXPECT_EQ(RemoteConfig::GetInt("gap", 60), 5);
}

}  // namespace
