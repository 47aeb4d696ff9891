#pragma once

#include <memory>
#include <stdexcept>

#include "ads/ads_config.h"

namespace kivra::ads {

class AdsController;
class AdsNetwork;

/// Turns entries of the settings into networks and controllers.
namespace AdsFactory {

struct MissingCreator : std::runtime_error {
  explicit MissingCreator(const std::string& name) : std::runtime_error("Can not find creator of " + name) {}
};

std::shared_ptr<AdsNetwork> CreateAdsNetwork(const AdsNetworkConfig& config);
/// `adsSetting` may be null, and must outlive the controller.
std::shared_ptr<AdsController> CreateAdsController(AdsType adsType, const BaseAdsSetting* adsSetting);

}  // namespace AdsFactory
}  // namespace kivra::ads
