#pragma once

#include <memory>

#include "local/ads/ad_views.h"

namespace local {

/// Provides the stand-ins for every advertising SDK and plug-in. Call it after `ProvideDevice`.
void ProvideAds(std::shared_ptr<AdViews> views);

}  // namespace local
