/*
 * Checks the advertising settings as plain values, with no game running: what a fresh
 * configuration holds, how entries are looked up, and how small types print. The defaults are
 * written out as numbers, so a change to one of them has to be made here as well.
 */
#include "ads/ads_config.h"

#include <gtest/gtest.h>

namespace {

using namespace kivra::ads;
using enum AdsNetworkID;

TEST(AdsSettings, StartFromTheirDefaultsAndCopyOnlyTheirOwnFields) {
  const AdsConfig config;
  EXPECT_EQ(config.interstitial.showTimeGap, 60);
  EXPECT_EQ(config.interstitial.showTimeRewardedAdsGap, 60);
  EXPECT_EQ(config.banner.reloadInterval, 3);
  EXPECT_EQ(config.banner.refreshInterval, 30);
  EXPECT_EQ(config.appOpenAds.showTimeGap, 60);
  EXPECT_EQ(config.appOpenAds.showAtLaunchTimeout, 5);
  EXPECT_EQ(config.nativeAds.delayRefreshSeconds, 30);
  for (const AdsType type :
       {AdsType::BANNER, AdsType::INTERSTITIAL, AdsType::REWARDED, AdsType::NATIVE, AdsType::APP_OPEN}) {
    ASSERT_NE(config.GetAdsSetting(type), nullptr);
    EXPECT_EQ(config.GetAdsSetting(type)->showAtLevel, 3);
  }
  // This format has no settings of its own, so a caller has to expect null.
  EXPECT_EQ(config.GetAdsSetting(AdsType::RWD_INTER), nullptr);
  EXPECT_TRUE(config.networks.empty());
  EXPECT_TRUE(config.AdsPlatform().formats.empty());

  InterstitialConfig tuned;
  tuned.manualLoad = true;
  tuned.showAtLevel = 7;
  tuned.showTimeGap = 90;
  // The gap of 90 comes along, while showAtLevel and manualLoad fall back to 3 and false in the
  // copy.
  const InterstitialConfig copy = CopyOwnFields(tuned);
  EXPECT_EQ(copy.showTimeGap, 90);
  EXPECT_EQ(copy.showAtLevel, 3);
  EXPECT_FALSE(copy.manualLoad);
}

TEST(AdsSettings, LookUpsTakeTheFirstEntryAndValuesPrintPlainly) {
  const AdsPlatformConfig layout{.formats = {{AdsType::BANNER, {{ADMOB}}}, {AdsType::BANNER, {{APPLOVIN}}}}};
  ASSERT_NE(layout.FindAdsFormat(AdsType::BANNER), nullptr);
  EXPECT_EQ(layout.FindAdsFormat(AdsType::BANNER)->displays.front().networkId, ADMOB);
  EXPECT_EQ(layout.FindAdsFormat(AdsType::NATIVE), nullptr);

  const NetworkUsage usage{
      APPLOVIN, {{AdsType::BANNER, FormatUsage::ORDER::MAIN}, {AdsType::BANNER, FormatUsage::ORDER::BACKUP}}};
  // Of two entries for one format the later one wins here, the reverse of FindAdsFormat above.
  EXPECT_EQ(usage.Formats().at(AdsType::BANNER).order, FormatUsage::ORDER::BACKUP);

  EXPECT_EQ((DisplayConfig{ADMOB, 2}).ToString(), "ADMOB|2");

  const AdsRect rect(10, 20, 300, 250);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.ToString(), "(x:10, y:20, width:300, height:250)");

  // A bare string converts to a placement name, and the type is then SMALL.
  const NativeAdsPlacementName home = std::string("home");
  EXPECT_EQ(home.type, NativeAdsType::SMALL);
  EXPECT_EQ(home.ToString(), "home");
}

}  // namespace
