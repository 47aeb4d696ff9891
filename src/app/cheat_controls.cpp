#include "app/cheat_controls.h"

#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "playerdata/user_currency.h"

namespace kivra {

void CheatButton::OnCreate() {
  if (Platform::Kind() == PlatformKind::Editor) node->name = "Cheat Button";
  node->SetActive(false);
}

void CheatCurrencyBtn::CheatMoney() {
  if (const auto currency = UserCurrency::Get(currencyName)) currency->AddValue(value, /*forceSave=*/true);
}

void CheatCurrencyBtn::OnCreate() {
  node->Get<Button>()->onClick.Connect(this, &CheatCurrencyBtn::CheatMoney);
  node->SetActive(false);
}

}  // namespace kivra
