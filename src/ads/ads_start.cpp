/*
 * Builds advertising from the settings and later opens or closes the formats by the player's
 * level. `Init` reads the settings, creates and starts the networks, then the controllers, and
 * finally connects the two through displayers. Entries that are disabled, repeated or unknown to
 * the factory are passed over so that the rest still start. `HandleRemoteConfig` is a separate
 * step that ties the level gates to the player's level stat.
 */
#include "ads/ads.h"
#include "ads/ads_factory.h"
#include "ads/controllers/ads_controller.h"
#include "ads/networks/ads_network.h"
#include "core/config/global_config.h"
#include "core/config/third_party_config.h"
#include "playerdata/user_data.h"
#include "tracking/cloud/remote_config.h"

namespace kivra::ads {
namespace {

struct RemoteKey {
  AdsType type;
  const char* key;
};

constexpr RemoteKey kDisabledAdsKeys[] = {
    {AdsType::BANNER, "disable_banner"},         {AdsType::INTERSTITIAL, "disable_interstitial"},
    {AdsType::REWARDED, "disable_rewarded_ads"}, {AdsType::APP_OPEN, "disable_app_open_ads"},
    {AdsType::NATIVE, "disable_native_ads"},     {AdsType::RWD_INTER, "disable_rewarded_interstitial"},
};

// The rewarded interstitial is absent, so the level never changes whether it is enabled. It also
// has no settings, and `HandleLevelChanged` reads the settings of each format listed here.
constexpr RemoteKey kShowLevelKeys[] = {
    {AdsType::APP_OPEN, RemoteConfigKey::kAppopen_ads_show_level},
    {AdsType::INTERSTITIAL, RemoteConfigKey::kInter_ads_show_level},
    {AdsType::REWARDED, RemoteConfigKey::kRewarded_ads_show_level},
    {AdsType::BANNER, RemoteConfigKey::kBanner_ads_show_level},
    {AdsType::NATIVE, RemoteConfigKey::kNative_ads_show_level},
};

// Consulted only while the controllers are created, so a value that arrives later does not remove
// a format. Without a remote value the format stays allowed.
bool ForceDisabledByRemoteConfig(AdsType type) {
  return std::ranges::any_of(kDisabledAdsKeys, [type](const RemoteKey& each) {
    return each.type == type && RemoteConfig::GetBool(each.key, false);
  });
}

AdsConfig ReadSettings() { return ThirdPartyConfig::Section<AdsConfig>(&ThirdPartyConfig::adsConfig); }

/// Adds what `create` makes, unless the key is taken or the factory knows no such thing.
template <class Map, class Create>
void AddOnce(Map& map, typename Map::key_type key, Create create) {
  // Checked before creating, so the first of two entries with the same key wins and the second is
  // never built.
  if (map.contains(key)) return;
  try {
    // Created before the map is touched: if `create` throws, no empty pointer is left under the
    // key for the `Init` loops to dereference.
    auto created = create();
    map[key] = std::move(created);
  } catch (const AdsFactory::MissingCreator& error) {
    Log::Warning("{}", error.what());
  }
}

}  // namespace

void Ads::Init() { Ins()->Init_Internal(); }

void Ads::Init_Internal() {
  // Makes a repeated call harmless; networks and controllers are started once.
  if (Initialized()) return;
  if (!GlobalConfig::Require().adsEnabled) {
    // `initialized` stays false on this path, and no network or controller is created.
    state->adsDisplayable = false;
    return;
  }
  *DebugMode = GlobalConfig::DebugLog();
  *adsConfig = ReadSettings();
  *AppOpenAdsConfig = CopyOwnFields(adsConfig->appOpenAds);
  *BannerConfig = CopyOwnFields(adsConfig->banner);
  *InterstitialConfig = CopyOwnFields(adsConfig->interstitial);

  // The order matters: `ConnectDisplayers` looks up both networks and controllers, and a
  // controller missing at that point gets no displayers.
  CreateNetworks();
  CreateControllers();
  for (const AdsFormatConfig& format : adsConfig->AdsPlatform().formats) {
    if (AdsController* controller = GetAdsController(format.type)) ConnectDisplayers(format, *controller);
  }

  // Set before the signal, so that listeners already find `Initialized()` true.
  state->initialized = true;
  OnInitialized->Raise();
}

void Ads::CreateNetworks() {
  for (const AdsNetworkConfig& entry : adsConfig->networks) {
    // The enabled test comes first, so a disabled entry does not take the id from a later enabled
    // one.
    if (entry.enabled) AddOnce(adsNetworks, entry.id, [&] { return AdsFactory::CreateAdsNetwork(entry); });
  }
  // A second pass, so that the map is complete before the first network starts.
  for (const auto& [id, network] : adsNetworks) network->Init();
}

void Ads::CreateControllers() {
  for (const AdsFormatConfig& format : adsConfig->AdsPlatform().formats) {
    if (ForceDisabledByRemoteConfig(format.type)) {
      engine::Log::Warning("{0} is disabled by Remote Config", EnumName(format.type));
      continue;
    }
    // The controller receives a pointer into `adsConfig`, which therefore must not be replaced
    // once controllers exist.
    AddOnce(adsControllers, format.type,
            [&] { return AdsFactory::CreateAdsController(format.type, adsConfig->GetAdsSetting(format.type)); });
  }
  for (const auto& [type, controller] : adsControllers) controller->Init();
}

void Ads::ConnectDisplayers(const AdsFormatConfig& format, AdsController& controller) {
  for (const DisplayConfig& display : format.displays) {
    AdsNetwork* network = GetAdsNetwork(display.networkId);
    // The layout may name a network that is disabled or could not be created; its place in the
    // waterfall is simply left out.
    if (!network) continue;
    // Inside the loop, so that a display that fails costs only itself and the next ones are still
    // connected.
    try {
      AdsDisplayer& displayer = network->RegisterDisplayer(format.type, display);
      controller.AddDisplayer(displayer);
      // Held back while the network marks its displayers' start as pending; the displayer has
      // joined the controller all the same.
      if (!network->PendingDisplayerInit) displayer.Init();
    } catch (const std::exception& error) {
      engine::Log::Error("{}", error.what());
    }
  }
  // Called even if no displayer could be connected.
  controller.OnAllSet();
}

std::optional<AdsNetworkConfig> Ads::GetAdsNetworkConfig(AdsNetworkID networkId) {
  // Reads the settings anew instead of using `adsConfig`, so the answer does not depend on `Init`.
  // The entry found lies inside this local object, which is why a copy is returned.
  const AdsConfig settings = ReadSettings();
  const AdsNetworkConfig* entry = settings.FindAdsNetwork(networkId);
  return entry ? std::optional(*entry) : std::nullopt;
}

void Ads::HandleRemoteConfig() {
  // Nothing is subscribed in this case, so the call has to be repeated once the player has a
  // level.
  if (!UserData::HaveStat(kLevel)) return;
  UserData::Ins()->Subscribe(kLevel, {Ins(), [](BaseUserData&) { Ins()->HandleLevelChanged(); }}, /*notify=*/true);
}

void Ads::HandleLevelChanged() {
  const int level = UserData::Stat(kLevel).AsInt();
  for (const auto& [type, key] : kShowLevelKeys) {
    AdsController* controller = GetAdsController(type);
    if (!controller) continue;
    // The remote value wins over the setting. With `showAtLevel` 3 and no remote value, level 2
    // disables the format and level 3 enables it; a remote 5 keeps it disabled at levels 3 and 4.
    controller->SetEnabled(level >= RemoteConfig::GetInt(key, controller->AdsSetting->showAtLevel));
    // The first pass only sets the gates. From the next change of level on, the banner is
    // requested each time, which brings it up when the player reaches its level.
    if (type == AdsType::BANNER && IsDisplayable(type) && !firstHandleLevelChangedCalled) controller->ShowAds();
  }
  // Cleared after the loop, so that the whole first pass counts as the first.
  firstHandleLevelChangedCalled = false;
}

}  // namespace kivra::ads
