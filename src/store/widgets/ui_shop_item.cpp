/*
 * Keeps a row in step with its offer by listening to two records, the currency of the price and
 * the offer itself, and redrawing when either reports. Setting an offer moves both subscriptions
 * to it, while enabling and disabling the row adds and drops them.
 */
#include "store/widgets/ui_shop_item.h"

#include "core/extensions/number_ext.h"
#include "playerdata/user_currency.h"
#include "store/shops/user_shop.h"
#include "store/widgets/optional_parts.h"
#include "ui/text_binding.h"

namespace kivra {

using namespace optional_parts;

namespace {

constexpr int kValueDigits = 6;

}  // namespace

bool UIShopItem::OutStock() const { return offer && offer->OutStock(); }

void UIShopItem::OnFirstFrame() {
  if (button) button->onClick.Connect(this, [this] { onShopItemClicked(*this); });
}

void UIShopItem::SetData(const std::shared_ptr<kivra::ShopItem>& item) {
  if (item == offer) return;
  // The view belongs to the old offer. Emptying the field lets ShowPicture, which builds only when
  // it is null, make the next one.
  if (const Ref<Node> view = std::exchange(uiPrefab, nullptr)) view->Destroy();
  // Must come before the assignment, since the keys to drop are read from the old offer.
  Unsubscribe();
  offer = item;
  Subscribe();
}

void UIShopItem::Subscribe() {
  if (!offer) return;
  const BaseUserData::Handler handler(this, &UIShopItem::OnDataUpdated);
  UserCurrency::Ins()->Subscribe(offer->Price().CurrencyName(), handler, /*notify=*/false);
  // Only this subscription asks to be notified, so subscribing does not draw the row twice.
  UserShop::Ins()->Subscribe(std::to_string(offer->DetailId()), handler, /*notify=*/true);
}

void UIShopItem::Unsubscribe() {
  if (!offer) return;
  const BaseUserData::Handler handler(this, &UIShopItem::OnDataUpdated);
  if (const auto wallet = UserCurrency::Ins()) wallet->Unsubscribe(offer->Price().CurrencyName(), handler);
  if (const auto shops = UserShop::Ins()) shops->Unsubscribe(std::to_string(offer->DetailId()), handler);
}

void UIShopItem::UpdateUI() {
  ShowPicture();
  Show(valueText, alwaysShowValue || offer->ContentValue() > 1);
  SetText(valueText, NumberExt::ToShortString(offer->ContentValue(), kValueDigits));
  SetTermOrText(nameText, offer->Detail()->name);
  if (price) price->SetPrice(offer->Price());
  Show(outStockNode, OutStock());
  // Being selectable lifts the need for money, never the need for stock.
  SetInteractable(button, (selectable || UserCanPay()) && !OutStock());
}

void UIShopItem::ShowPicture() {
  const Template view = prefabContainer ? offer->ItemPrefab() : Template();
  if (view && !uiPrefab) uiPrefab = view.Instantiate(prefabContainer).SetPosition({0, 0});
  // The row may have shown another offer's icon before.
  if (icon) icon->SetEnabled(!view);
  if (!view) SetSprite(icon, offer->Icon());
}

}  // namespace kivra
