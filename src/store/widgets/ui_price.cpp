/*
 * Shows a price with its currency's icon, coloured by whether the player can afford it, and takes
 * the payment. SetPrice replaces currency and amount, SetPriceValue the amount alone, and both
 * redraw through UpdateUI. Pay needs a price to be set and does not ask UserCanPay itself.
 */
#include "store/widgets/ui_price.h"

#include "core/extensions/number_ext.h"
#include "definitions/game/game_definition_asset.h"
#include "engine/widgets/localized_text.h"
#include "playerdata/user_currency.h"
#include "store/widgets/optional_parts.h"

namespace kivra {

using namespace optional_parts;

void UIPrice::OnCreate() {
  FindParts();
  if (const auto definition = GameDefinitionAsset::Require().FindCurrency(currencyId))
    SetSprite(icon, definition->icon);
}

void UIPrice::FindParts() {
  // Inactive parts count too, since a free price hides the icon.
  if (!icon) icon = node->GetInChildren<Image>(Inactive::Include);
  if (!priceText) priceText = node->GetInChildren<Text>(Inactive::Include);
}

std::shared_ptr<Currency> UIPrice::Currency() const { return UserCurrency::Get(currencyId.id); }

bool UIPrice::UserCanPay() const {
  const auto currency = Currency();
  // Without a price nothing can be paid. A missing currency counts as a balance of 0, which still
  // covers a free price.
  return price && (currency ? currency->Value() : 0) >= static_cast<double>(price->value);
}

void UIPrice::Pay() const {
  if (price->value > 0) Currency()->AddValue(-static_cast<double>(price->value), /*forceSave=*/true);
}

void UIPrice::SetPrice(const kivra::PriceConfig& newPrice) {
  price = newPrice;
  currencyId = newPrice.currencyId;
  FindParts();
  if (const auto currency = Currency()) SetSprite(icon, currency->Icon());
  UpdateUI();
}

void UIPrice::SetPriceValue(std::int64_t value) {
  // A first amount takes the currency already set on the widget.
  if (!price) price.emplace(currencyId, value);
  price->value = value;
  UpdateUI();
}

void UIPrice::UpdateUI() {
  if (!price || !Currency()) return;
  FindParts();
  const bool isFree = price->value == 0;
  Show(icon, !isFree);
  priceText->color = UserCanPay() ? color : cantPayColor;

  const Ref<LocalizedText> priceLoc = priceText->node->Get<LocalizedText>();
  // Localisation is on only for the free term; a number is written as plain text.
  if (priceLoc) priceLoc->SetEnabled(isFree);
  if (isFree && priceLoc) return priceLoc->SetTerm("TXT_FREE");
  priceText->SetText(isFree ? "Free" : NumberExt::ToShortString(price->value, digit, precision));
}

}  // namespace kivra
