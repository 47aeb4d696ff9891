/*
 * Shows a group of video offers beside the two currencies on the page. Build raises the player to
 * the level the offers ask for, and the tour then watches two videos in a row, taking a picture of
 * each advertisement and of the count after it.
 */
#include "ads/ads.h"
#include "features/rewardedads/scene/rewarded_ad_templates.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_data.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr int kDailyVideos = 601;

void BuildRewardedAds(Node& body) {
  // Takes the level from the ads configuration, so the page keeps up when that changes. It is set
  // before the group is built.
  UserData::SetStat(ads::Ads::kLevel, ads::Ads::adsConfig->rewardedAds.showAtLevel);
  AddCurrencyCounter(body, kCash, {{-170, 760}, {320, 92}});
  AddCurrencyCounter(body, kCoin, {{170, 760}, {320, 92}});
  Node& panel = AddPanel(body, "Offers", {{0, 20}, {1000, 1000}});
  AddRewardedAdGroup(panel, kDailyVideos, {{0, 0}, {960, 900}});
  AddBody(body, "Each video counts towards its offer. The offer pays when the count is full, and starts again.",
          {{0, -620}, {900, 130}});
}

void TourRewardedAds(const Tour& tour) {
  for (int watch = 0; watch < 2; ++watch) {
    // The button may be missing or disabled while no video is ready. The first test guards the
    // second, which would otherwise dereference nothing.
    if (!tour.StepUntil([&] { return tour.FindButton("Watch") && tour.FindButton("Watch")->interactable; }, 10))
      throw DriverError("No advertisement came");
    tour.TapButton("Watch");
    if (!tour.StepUntil([&] { return static_cast<bool>(tour.FindButton("AdClose")); }, 10))
      throw DriverError("The advertisement never showed");
    tour.Shoot(watch == 0 ? "advertisement" : "second");
    tour.TapButton("AdClose");
    // A short step catches the new count soon after closing; the full second below comes before
    // the next round.
    tour.StepSeconds(0.2);
    tour.Shoot(watch == 0 ? "counted" : "second-counted");
    tour.StepSeconds(1);
  }
  tour.Shoot("paid");
}

const Entry kRewardedAds({"rewarded-ads", "Video offers", BuildRewardedAds, TourRewardedAds});

}  // namespace
}  // namespace gallery
