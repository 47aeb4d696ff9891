#pragma once

#include "store/widgets/ui_iap_package_group.h"
#include "store/widgets/ui_shop.h"
#include "ui/kit/kit.h"

// The store's widgets in the shared look. The button of a card or tile is named "Buy".

namespace kit {

/// A currency's icon and an amount, centred in the place.
kivra::UIPrice& AddPrice(Node& parent, Place place);

inline constexpr Vec2 kPackageCardSize{1000, 280};
/// A `UIIAPPackage` with every part.
Template PackageCard();
/// A card that stands alone.
kivra::UIIAPPackage& AddPackageCard(Node& parent, kivra::IAPPackageId package, Vec2 position);
/// A column of cards from the top of the place.
kivra::UIIAPPackageGroup& AddPackageList(Node& parent, kivra::IAPGroupId group, Place place);

inline constexpr Vec2 kShopTileSize{320, 380};
/// A `UIShopItem` with every part.
Template ShopTile();
/// Tiles that fill the place line by line from its top.
kivra::UIShop& AddShop(Node& parent, kivra::ShopId shop, Place place);

}  // namespace kit
