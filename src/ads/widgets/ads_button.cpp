/*
 * Finds the button, routes its clicks to the subclass and displays availability.
 */
#include "ads/widgets/ads_button.h"

namespace kivra::ads {

void AdsButton::Reset() {
  const std::string className = TypeName(typeid(*this));
  // "kivra::ads::UILoadAdButton" becomes "UILoadAdButton". Without a colon, npos + 1 wraps to 0
  // and the whole name is kept.
  node->name = className.substr(className.rfind(':') + 1);
  TakeOwnButton();
}

void AdsButton::TakeOwnButton() {
  if (!button) button = node->Get<Button>();
}

void AdsButton::OnFirstFrame() { button->onClick.Connect(this, &AdsButton::OnButtonClicked); }

void ShowAdsButton::ShowAvailability(bool available) {
  if (readyNode) readyNode->SetActive(available);
  if (notAvailableNode) notAvailableNode->SetActive(!available);
  button->interactable = available;
}

}  // namespace kivra::ads
