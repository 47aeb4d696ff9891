/*
 * Connects buttons to their actions: raising OnStartGame with a mode, or saving a typed name.
 */
#include "boardmode/widgets/home_buttons.h"

#include "ads/ads.h"
#include "engine/widgets/button.h"
#include "playerdata/user_data.h"

namespace Brevano {

void UIStartGameButton::OnCreate() { node->Get<Button>()->onClick.Connect(this, &UIStartGameButton::OnClick); }

void UIStartGameButton::OnClick() {
  // Shared by both paths, so the ad only delays the start. A result of false raises nothing.
  const auto startIf = [this](bool allowed) {
    if (allowed) gameEventSO->OnStartGame.Raise(gameMode);
  };
  isAdsPlay ? kivra::ads::Ads::ShowRewardAds({this, startIf}) : startIf(true);
}

void UIChangeNameButton::OnCreate() { node->Get<Button>()->onClick.Connect(this, &UIChangeNameButton::OnClick); }

void UIChangeNameButton::OnClick() {
  if (!inputName->Value().empty()) kivra::UserData::SetUserName(inputName->Value());
}

}  // namespace Brevano
