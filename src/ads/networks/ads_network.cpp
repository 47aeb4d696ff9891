/*
 * Creates the displayers on demand and starts them together.
 */
#include "ads/networks/ads_network.h"

namespace kivra::ads {

AdsDisplayer& AdsNetwork::RegisterDisplayer(AdsType type, const DisplayConfig& displayConfig) {
  std::shared_ptr<AdsDisplayer> displayer = displayers.ValueOr(type);
  // A later call for the same type skips this and ignores its `displayConfig`. If creation throws,
  // nothing has been stored for the type yet.
  if (!displayer) displayer = CreateAdsDisplayer(type, displayConfig);
  displayers[type] = displayer;
  return *displayer;
}

void AdsNetwork::InitDisplayers() {
  for (const auto& [type, displayer] : displayers) displayer->Init();
}

std::runtime_error AdsNetwork::NoCreator(std::string_view buildSwitch, AdsType type) {
  return std::runtime_error(Format("USE_{} not defined. Can not find creators of {}", buildSwitch, EnumName(type)));
}

}  // namespace kivra::ads
