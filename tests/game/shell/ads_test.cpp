/*
 * Checks which native advertisement slot is on screen and what buying VIP removes. A request for a
 * slot takes effect after a delay, so the tests step time in small amounts and look at the active
 * slot objects, not at the request. The purchase tests go through the real dialogs and then check
 * the profile, the layout and the reported events.
 */
#include "ads/ads.h"

#include "game/shell/ads/mod_size_screen_for_ads.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/user_property.h"
#include "game/shell/shell_test.h"
#include "local/analytics/local_backend.h"

namespace {

using kivra::ads::Ads;
using kivra::ads::AdsType;
using ShellAds = ShellTest;
using Slots = std::vector<NATIVES>;

Slots ShownSlots() {
  Slots shown;
  for (const NativeDetail& slot : UIAdsManager::Ins()->nativeAds) {
    if (slot.nativeObj->IsActiveSelf()) shown.push_back(slot.type);
  }
  return shown;
}

TEST_F(ShellAds, OnlyTheSlotAskedForLastAppears) {
  UIAdsManager& slots = *UIAdsManager::Ins();
  EXPECT_EQ(slots.nativeAds.size(), 10u);
  slots.ShowNativeAds(NATIVES::INGAME_SMALL_NATIVE);
  Seconds(0.3);
  slots.ShowNativeAds(NATIVES::WIN_SMALL_NATIVE);
  // Asking for no slot does not cancel the request just before it. That slot is still absent 0.3
  // seconds later and present after 0.6, while the slot asked for first never appears.
  slots.ShowNativeAds(UIAdsManager::kNoSlot);
  Seconds(0.3);
  EXPECT_EQ(ShownSlots(), Slots{});
  Seconds(0.3);
  EXPECT_EQ(ShownSlots(), Slots{NATIVES::WIN_SMALL_NATIVE});

  slots.ShowNativeAds(NATIVES::LOADING_BIG_NATIVE);
  // Unlike a request for no slot, this also drops the request that is still waiting.
  slots.HideAllAds();
  Seconds(1);
  EXPECT_EQ(ShownSlots(), Slots{});
  EXPECT_EQ(slots.CheckActiveAds(), UIAdsManager::kNoSlot);
}

TEST_F(ShellAds, TheAvatarPickerBringsBackTheSlotThatItReplaced) {
  UIAdsManager::Ins()->ShowNativeAds(NATIVES::SETTING_SMALL_NATIVE);
  Press("Profile");
  EXPECT_EQ(ShownSlots(), Slots{NATIVES::CHOOSE_AVATAR_SMALL_NATIVE});
  Press("Close");
  EXPECT_EQ(ShownSlots(), Slots{NATIVES::SETTING_SMALL_NATIVE});
}

TEST_F(ShellAds, BuyingVipLeavesOnlyRewardedAdvertisements) {
  const Node& view = *ModSizeScreenForAds::Ins()->viewRect;
  VipAds::ApplySwitches();
  ASSERT_TRUE(RunUntil([&] { return view.Size().y == 1920 - kit::kBannerHeight; }));

  // Cancelling closes only the purchase: the next loop presses "BuyVip" again without reopening
  // the offer.
  for (const char* button : {"PlayiqVIP", "BuyVip", "PurchaseCancel"}) Press(button);
  EXPECT_EQ(UserProperty::Vip(), 0);
  for (const char* button : {"BuyVip", "PurchaseBuy"}) Press(button);
  ASSERT_TRUE(RunUntil([] { return !Popups::AnyVisible(); }));

  EXPECT_EQ(UserProperty::Vip(), 1);
  EXPECT_EQ(view.Size().y, 1920);
  EXPECT_TRUE(Ads::AppOpenAdsForceSkip());
  for (const AdsType type : {AdsType::BANNER, AdsType::INTERSTITIAL, AdsType::APP_OPEN, AdsType::REWARDED})
    EXPECT_EQ(Ads::IsDisplayable(type), type == AdsType::REWARDED) << EnumName(type);
  Press("Profile");
  EXPECT_EQ(ShownSlots(), Slots{});
}

TEST_F(ShellAds, TheVipOfferReportsItsStepsInOrderAndTheVipModeStaysOpen) {
  for (const char* button : {"PlayiqVIP", "BuyVip", "PurchaseBuy"}) Press(button);
  std::vector<std::string> events = Use<local::LocalAnalytics>().events.Names();
  // Other events are reported in between, so only those of the purchase are kept, in their
  // original order.
  std::erase_if(events,
                [](const std::string& name) { return !name.starts_with("iap_") && name != "in_app_purchase_1"; });
  EXPECT_EQ(events, (std::vector<std::string>{"iap_start", "in_app_purchase_1", "iap_sdk"}));

  KillAndRestart();
  Seconds(1);
  Press("PlayiqVIP");
  // VIP was saved by the purchase itself, since the app was killed without a pause.
  EXPECT_FALSE(Popups::FindVisible("VipDialog"));
}

}  // namespace
