/*
 * Turns the ad values into one line of text each by filling fixed patterns from their fields,
 * which stay unchanged.
 */
#include "ads/ads_values.h"

#include "engine/base/log.h"
#include "engine/text/strings.h"

namespace kivra::ads {

std::string AdsRect::ToString() const {
  return engine::Format("(x:{0}, y:{1}, width:{2}, height:{3})", x, y, width, height);
}

std::string AdsInfo::ToString() const {
  // A missing Revenue prints as empty text, so it stays distinct from a revenue that was given as
  // zero.
  return engine::Format(
      "adId: {0}, adUnitId: {1}, adUnitName: {2}, adFormat: {3}, placementName: {4}, segmentName: {5}, "
      "adNetwork: {6}, instanceName: {7}, instanceId: {8}, revenue: {9}, precision: {10}, encryptedCPM: {11}",
      AdId, AdUnitId, AdUnitName, AdFormat, PlacementName, SegmentName, AdNetwork, InstanceName, InstanceId,
      Revenue ? engine::Strings::FromNumber(*Revenue) : "", Precision, EncryptedCPM);
}

}  // namespace kivra::ads
