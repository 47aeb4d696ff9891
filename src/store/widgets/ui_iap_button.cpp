/*
 * Fills a button with a package's texts and prices, and asks for the purchase when it is tapped.
 * The package comes through SetData, either from OnFirstFrame by packageId or from a caller.
 * UpdateUI draws it once IAPManager is initialised; until then OnEnable keeps the button off and
 * waits for the signal.
 */
#include "store/widgets/ui_iap_button.h"

#include "store/packages/user_store.h"
#include "store/purchasing/iap_manager.h"
#include "store/widgets/optional_parts.h"
#include "ui/text_binding.h"

namespace kivra {

using namespace optional_parts;

void UIIAPButton::OnEnable() {
  if (IAPManager::Ins()->InitializationComplete()) return UpdateUI();
  SetInteractable(Button(), false);
  IAPManager::Ins()->onInitialized.Connect(this, &UIIAPButton::OnIAPInit);
}

void UIIAPButton::OnFirstFrame() {
  if (Button()) button->onClick.Connect(this, &UIIAPButton::OnPurchaseClicked);
  // A failed lookup leaves a package that SetData has already set.
  if (auto found = UserStore::Ins()->Find(packageId.id)) SetData(std::move(found));
}

void UIIAPButton::OnIAPInit() {
  IAPManager::Ins()->onInitialized.Disconnect(this, &UIIAPButton::OnIAPInit);
  UpdateUI();
}

Ref<Button> UIIAPButton::Button() {
  if (!button) button = node->Get<engine::Button>();
  return button;
}

void UIIAPButton::SetData(std::shared_ptr<kivra::InStorePackage> newPackage) {
  package = std::move(newPackage);
  if (IAPManager::Ins()->InitializationComplete()) UpdateUI();
}

std::string UIIAPButton::ProductId() const {
  if (!package) return {};
  return package->InPromotion() ? package->Detail()->promotionProductId : package->Detail()->ProductId();
}

void UIIAPButton::UpdateUI() {
  const sdk::Product* regular = package ? IAPManager::Ins()->GetProduct(package->Detail()->ProductId()) : nullptr;
  // Without a package or its regular product the button stays off and the texts keep what they
  // showed.
  SetInteractable(Button(), regular);
  if (!regular) return;

  const IAPPackage& definition = *package->Detail();
  const sdk::Product* promotion = IAPManager::Ins()->GetProduct(definition.promotionProductId);
  // A promotion shows only if its own product is known too. With a regular price of 4.99 and a
  // promotion at 1.99, priceText gets 1.99 and promotionPriceText 4.99.
  const bool promoted = package->InPromotion() && promotion;
  SetTermOrText(titleText, promoted ? definition.promotionTitle : definition.name);
  SetTermOrText(descriptionText, promoted ? definition.promotionDescription : definition.description);
  SetText(priceText, (promoted ? promotion : regular)->metadata.localizedPriceString);
  Show(promotionPriceText, promoted);
  SetText(promotionPriceText, regular->metadata.localizedPriceString);
}

void UIIAPButton::OnPurchaseClicked() {
  if (!package) return;
  IAPManager::Ins()->DoPurchase(package);
  // Says only that the purchase was asked for, not how it ended.
  onPerformPurchase.Raise(*this);
}

}  // namespace kivra
