#include "app/cheat_controls.h"

#include "core/extensions/list_ext.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "features/tutorial/tutorial_manager.h"
#include "features/tutorial/user_tutorial.h"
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

void CheatSkipButton::OnFirstFrame() {
  node->Get<Button>()->onClick.Connect(this, [] { TutorialManager::Ins()->EndTutorial(/*bySkip=*/false); });
}

void CheatTutorial::OnReplayClick() {
  const Records<TutorialDetail>& tutorials = TutorialAsset::Require().tutorials;
  const int index = dropdown->Value();
  if (index >= 0 && index < ListExt::Count(tutorials)) UserTutorial::Ins()->ResetTutorial(tutorials[index]->id);
}

void CheatTutorial::OnCreate() {
  replayButton->onClick.Connect(this, &CheatTutorial::OnReplayClick);
  CheatButton::OnCreate();
}

void CheatTutorial::OnEnable() {
  dropdown->SetOptions(ListExt::Map(TutorialAsset::Require().tutorials, &TutorialDetail::name));
}

}  // namespace kivra
