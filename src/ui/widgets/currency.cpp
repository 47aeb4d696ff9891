/*
 * Shows one currency's icon, amount and growth count-down, redrawn from the currency when the
 * component is enabled and on its notifications. Without user data or the currency itself, drawing
 * does nothing.
 */
#include "ui/widgets/currency.h"

#include "core/extensions/number_ext.h"
#include "playerdata/user_currency.h"

namespace kivra {

std::shared_ptr<kivra::Currency> UICurrency::Currency() const {
  return UserCurrency::Ins() ? UserCurrency::Get(currencyId.id) : nullptr;
}

void UICurrency::UpdateUI() {
  const auto currency = Currency();
  if (!currency) return;
  if (icon && currency->Icon()) icon->sprite = currency->Icon();
  ShowAmount(currency->Value());
  if (!growCountdown) return;
  growCountdown->node->SetActive(currency->GrowOverTime() && currency->Value() < currency->GrowMaxValue());
  growCountdown->StartWithDuration(currency->LastSeconds());
}

// Shows a point on the way from the last value: 100 with a modifier of 50 gives 125 at 0.5. The
// result never goes below zero.
void UICurrency::ShowLastValueWithPercent(float percent) {
  if (const auto currency = Currency())
    ShowAmount(std::max(0.0, currency->LastValue() + currency->Modifier() * percent));
}

void UICurrency::ShowAmount(double amount) {
  if (valueText) valueText->SetText(NumberExt::ToShortString(amount, digit, 0));
}

void UICurrency::OnNotify(Object&, const Scopes&) {
  const bool isCollecting = CollectHandlerListening && *allowCollect && (*allowCollect)();
  // While collecting is allowed, a gain is not drawn here; a loss or an unchanged amount still is.
  if (!isCollecting || Currency()->Modifier() <= 0) UpdateUI();
}

void UICurrency::OnEnable() {
  // Draws first, since changes made while disabled were not heard.
  UpdateUI();
  if (const auto currency = Currency()) currency->Subscribe(this, /*first=*/true);
}

void UICurrency::OnDisable() {
  if (const auto currency = Currency()) currency->Unsubscribe(ObserverRef(this));
}

}  // namespace kivra
