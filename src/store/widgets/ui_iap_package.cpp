/*
 * Keeps the card of one package in step with the player's store. SetData binds the package and
 * subscribes the card under the package's id; OnNotify then hides the card, or updates the
 * promotion watch and draws it through UpdateUI. Subscribing waits until IAPManager is
 * initialised, because a paid card reads its prices from there. A card with a packageId binds
 * itself on its first frame, while a list row is bound from outside and gives up its subscription
 * whenever it is disabled.
 */
#include "store/widgets/ui_iap_package.h"

#include "engine/widgets/localized_text.h"
#include "store/packages/user_store.h"
#include "store/purchasing/iap_manager.h"
#include "store/purchasing/iap_package_process.h"
#include "store/widgets/optional_parts.h"
#include "ui/text_binding.h"

namespace kivra {

using namespace optional_parts;

// Following the package

void UIIAPPackage::OnFirstFrame() {
  if (purchaseButton) purchaseButton->onClick.Connect(this, &UIIAPPackage::OnPurchaseClicked);
  if (!IsListRow()) SetData(UserStore::Ins()->Find(packageId.id));
}

void UIIAPPackage::OnEnable() {
  if (!IAPManager::Ins()->InitializationComplete()) {
    SetInteractable(purchaseButton, false);
    IAPManager::Ins()->onInitialized.Connect(this, &UIIAPPackage::OnIAPInit);
  } else if (IsListRow()) {
    // Takes back the subscription that OnDisable dropped. A card that stands alone has kept its
    // own.
    Subscribe();
  }
}

void UIIAPPackage::OnDisable() {
  // A card that stands alone goes on listening while disabled: OnNotify may have hidden it, and a
  // later notification has to be able to show it again.
  if (!IsListRow()) return;
  // A row that its list has put aside must not show itself again.
  if (const auto manager = IAPManager::Existing()) manager->onInitialized.Disconnect(this, &UIIAPPackage::OnIAPInit);
  if (const auto store = UserStore::Ins()) store->Unsubscribe(this);
}

void UIIAPPackage::OnIAPInit() {
  IAPManager::Ins()->onInitialized.Disconnect(this, &UIIAPPackage::OnIAPInit);
  Subscribe();
}

void UIIAPPackage::Subscribe() {
  if (package) UserStore::Ins()->Subscribe(this, {std::to_string(package->DetailId())});
}

void UIIAPPackage::SetData(const std::shared_ptr<kivra::InStorePackage>& newPackage) {
  // Comes before the package changes, so that a reused row no longer hears of its former one. It
  // also keeps OnNotify, which uses the package unchecked, from running on a card left with null.
  UserStore::Ins()->Unsubscribe(this);
  package = newPackage;
  group = package ? package->Group() : nullptr;
  if (!package) return Show(*node, false);
  UpdatePromotion();
  if (IAPManager::Ins()->InitializationComplete()) Subscribe();
}

void UIIAPPackage::SetRewardId(int rewardId) {
  if (package) package->SetRewardId(rewardId);
}

void UIIAPPackage::OnNotify(Object& /*data*/, const Scopes& /*scopes*/) {
  const bool hidden = (hideWhenUnavailable && !package->Available()) || (hideWhenOutStock && package->OutStock());
  node->SetActive(!hidden);
  // A hidden card is not redrawn; the notification that shows it again does that.
  if (hidden) return;
  UpdatePromotion();
  UpdateUI();
}

void UIIAPPackage::UpdatePromotion() {
  const bool promoted = package->InPromotion();
  // The ticker is added at the first promotion, then kept and only switched on and off.
  if (promoted && !tickInterval) {
    tickInterval = node->Add<TickInterval>();
    tickInterval->onTick.Connect(this, &UIIAPPackage::OnPromotionTick);
  }
  if (tickInterval) tickInterval->SetEnabled(promoted);
}

void UIIAPPackage::OnPromotionTick() {
  // Once the promotion has ended, the ticking stops and the card is drawn one last time from here,
  // with the regular texts and price.
  if (package->InPromotion()) return;
  tickInterval->SetEnabled(false);
  UpdateUI();
}

void UIIAPPackage::OnPurchaseClicked() {
  if (!package) return;
  // A free package does not go through IAPManager but is consumed on the spot, if it is still
  // available. The signal below is raised even when it is not.
  if (!package->Detail()->free) {
    IAPManager::Ins()->DoPurchase(package);
  } else if (package->Available()) {
    IAPPackageProcess::ConsumePackage(package->Detail()->ProductId(), package, sdk::ProductType::Consumable);
  }
  onPerformPurchase.Raise(*this);
}

// Showing it

void UIIAPPackage::UpdateUI() {
  SetSprite(icon, package->Detail()->icon);
  if (rewards) rewards->SetData(package->RewardDetail());
  ShowStock();
  if (package->Detail()->free) return UpdateUIFreePackage();
  UpdateUIPaidPackage();
}

void UIIAPPackage::UpdateUIFreePackage() {
  SetTermOrText(titleText, package->Detail()->displayName);
  SetTermOrText(descriptionText, package->Detail()->description);
  SetInteractable(purchaseButton, package->Available());
  Show(freeNode, true);
  Show(freeNotifyNode, package->Available());
  Show(decorNode, false);
  Show(saleOffNode, false);
  Show(priceText, false);
  Show(oldPriceText, false);
}

void UIIAPPackage::UpdateUIPaidPackage() {
  const IAPPackage& definition = *package->Detail();
  const bool promoted = package->InPromotion();
  SetTermOrText(titleText, promoted ? definition.promotionTitle : definition.displayName);
  SetTermOrText(descriptionText, promoted ? definition.promotionDescription : definition.description);
  ShowPrices(promoted);
  ShowPromotion(promoted);
  ShowBadges();
}

void UIIAPPackage::ShowStock() {
  Show(outStockNode, package->OutStock());
  if (!quantityText) return;
  const std::string stock = std::to_string(package->Quantity());
  // A localised label takes the number as a parameter, which keeps the translated words around it.
  if (const auto localized = quantityText->node->Get<LocalizedText>()) {
    localized->SetParameter(quantityParamName, stock);
  } else {
    quantityText->SetText(stock);
  }
}

void UIIAPPackage::ShowPrices(bool promoted) {
  const sdk::Product* sale = IAPManager::Ins()->GetProduct(package->AvailableProductId());
  // Off when the product is unknown or the stock is out. Without a product the price text is left
  // as it was.
  SetInteractable(purchaseButton, sale && !package->OutStock());
  if (sale) {
    Show(priceText, true);
    SetText(priceText, sale->metadata.localizedPriceString);
  }

  // The old price appears only beside a promotion: with a sale at 1.99 and an origin product at
  // 4.99, both are shown. If the origin product is unknown, the old price is hidden.
  const sdk::Product* origin = promoted ? IAPManager::Ins()->GetProduct(package->OriginProductId()) : nullptr;
  Show(oldPriceText, origin);
  if (origin) SetText(oldPriceText, origin->metadata.localizedPriceString);
}

void UIIAPPackage::ShowPromotion(bool promoted) {
  Show(promotionNode, promoted);
  Show(promotionTime, promoted);
  Show(promotionIcon, promoted);
  Show(promotionDescriptionText, promoted);
  if (!promoted) return;
  if (promotionTime) promotionTime->StartWithDuration(package->PromotionLastSeconds());
  SetSprite(promotionIcon, package->Detail()->promotionIcon);
  SetTermOrText(promotionDescriptionText, package->Detail()->promotionDescription);
}

void UIIAPPackage::ShowBadges() {
  const IAPPackage& definition = *package->Detail();
  Show(x2Node, package->DoublesNextBuy());
  // SetData can rebind a card that showed a free package before, so the marks of
  // UpdateUIFreePackage are taken off here.
  Show(freeNode, false);
  Show(freeNotifyNode, false);

  Show(decorNode, !definition.decorContent.empty());
  // A package without a background of its own leaves the image's sprite as it is.
  if (definition.decorBackground) SetSprite(decorBackground, definition.decorBackground);
  SetTermOrText(decorText, definition.decorContent);

  if (!saleOffNode) return;
  // A saleOff of 30 reads "30%"; at 0 both parts are hidden.
  Show(saleOffNode, definition.saleOff > 0);
  Show(saleOffText, definition.saleOff > 0);
  SetText(saleOffText, Format("{0}%", definition.saleOff));
}

}  // namespace kivra
