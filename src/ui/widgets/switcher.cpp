/*
 * Keeps an on/off state and passes each change to the targets, then to listeners; a group listens
 * to its members to turn the previous one off.
 */
#include "ui/widgets/switcher.h"

namespace kivra {

void UISwitcher::SetOn(bool value) {
  if (std::exchange(on, value) == value) return;
  ShowOnTargets();
  OnSwitched.Raise(on);
}

void UISwitcher::ShowOnTargets() {
  for (const Ref<UISwitchTarget>& target : targets) target->SetOn(on);
}

void UISwitcherButton::OnFirstFrame() {
  if (!button) button = node->Get<Button>();
  button->onClick.Connect(this, &UISwitcher::Toggle);
}

void UISwitcherGroup::OnFirstFrame() {
  for (const Ref<UISwitcher>& member : node->GetAllInChildren<UISwitcher>(Inactive::Include)) {
    if (!switcherOn && member->On()) switcherOn = member;
    // Done before connecting, so the group does not hear this change.
    if (member != switcherOn) member->SetOn(false);
    member->SelfOff = false;
    member->OnSwitched.Connect(this, [this, member](bool) { OnMemberSwitched(*member); });
  }
}

void UISwitcherGroup::OnMemberSwitched(UISwitcher& member) {
  // Turning the old member off below leads back into this method, and stops at this test.
  if (!member.On()) return;
  if (switcherOn && switcherOn.Get() != &member) switcherOn->SetOn(false);
  switcherOn = member;
}

}  // namespace kivra
