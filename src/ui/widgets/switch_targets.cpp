/*
 * Shows a switch's state as a colour, a sprite, a text or a choice of two nodes. Each override
 * first lets the base store the state, so that On() agrees with what is shown.
 */
#include "ui/widgets/switch_targets.h"

#include "ui/text_binding.h"

namespace kivra {

void UISwitchColorTarget::SetOn(bool value) {
  UISwitchTarget::SetOn(value);
  if (!image) image = node->Get<Graphic>();
  image->color = value ? on : off;
}

void UISwitchImageTarget::SetOn(bool value) {
  UISwitchTarget::SetOn(value);
  node->Get<Image>()->sprite = value ? on : off;
}

void UISwitchTextTarget::SetOn(bool value) {
  UISwitchTarget::SetOn(value);
  SetTermOrText(node->Get<Text>(), value ? on : off);
}

void UISwitchNodeTarget::SetOn(bool value) {
  UISwitchTarget::SetOn(value);
  if (on) on->SetActive(value);
  if (off) off->SetActive(!value);
}

}  // namespace kivra
