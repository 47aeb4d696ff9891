/*
 * Tells two kinds of badge whether something is free to take, in a package group or in a shop.
 */
#include "store/widgets/store_badges.h"

#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"

namespace kivra {

BaseUserData& IAPGroupObserver::Document() const { return *UserStore::Ins(); }

bool IAPGroupObserver::IsPending() const {
  // A group that the player does not have is never pending.
  return UserStore::Ins()->FindGroup(badge.iapGroupId) && UserStore::Ins()->HaveFreePackage(badge.iapGroupId);
}

BaseUserData& ShopObserver::Document() const { return *UserShop::Ins(); }

bool ShopObserver::IsPending() const {
  const auto shop = UserShop::Ins()->Find(badge.shopId);
  return shop && shop->HaveFreeItem();
}

}  // namespace kivra
