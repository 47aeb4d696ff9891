/*
 * Serialises the wheels and lucky-box games, finds them by id, and fills a newly named lucky-box
 * game with its full set of boxes, the same count that reading insists on.
 */
#include "definitions/catalogues/gatcha_asset.h"

namespace kivra {

void BaseGatchaItemDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  // `reward` is dereferenced, so it must not be null here; the default member value sees to that
  // for new records.
  a("icon", icon)("weight", weight)("probability", probability)("reward", *reward)("isBigReward", isBigReward);
}

std::shared_ptr<SpinItemConfig> SpinDetail::FindSpinItem(int itemId) const { return FindById(spinItems, itemId); }

void SpinDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("freePerDay", freePerDay)("multiSpin", multiSpin)("multiSpinDiscount", multiSpinDiscount)("cost", cost);
  a("limitSpinAmount", limitSpinAmount)("spinItems", spinItems)("adsEnabled", adsEnabled);
  a("limitSpinWithAdsAmount", limitSpinWithAdsAmount)("spinWithAdsInterval", spinWithAdsInterval);
  a("pointEnabled", pointEnabled)("pointIcon", pointIcon)("pointRewards", pointRewards)("drawMethod", drawMethod);
}

LuckyBoxesDetail::LuckyBoxesDetail(std::string name) : BaseData(std::move(name)) {
  // Counts from 1 so that the names run from Box 1 to Box 9.
  for (std::size_t number = 1; number <= kBoxCount; ++number) {
    boxes.push_back(std::make_shared<LuckyBoxConfig>("Box " + std::to_string(number)));
  }
}

void LuckyBoxesDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("cost", cost)("boxes", boxes)("drawMethod", drawMethod);
  // Has to follow the `boxes` field, since it judges the list just read: 8 or 10 entries fail.
  // Writing skips the check, so a default-constructed record, whose list is empty, does not fail
  // here.
  if (a.IsReading() && boxes.size() != kBoxCount) a.Fail(Format("must have {0} boxes", kBoxCount));
}

std::shared_ptr<SpinDetail> GatchaAsset::FindSpin(int spinId) const { return FindById(spins, spinId); }

std::shared_ptr<LuckyBoxesDetail> GatchaAsset::FindNineBoxes(int boxesId) const {
  return FindById(luckyBoxes, boxesId);
}

void GatchaAsset::Fields(Archive& a) {
  a("spinDuration", spinDuration)("spins", spins)("luckyBoxDuration", luckyBoxDuration)("luckyBoxes", luckyBoxes);
}

}  // namespace kivra
