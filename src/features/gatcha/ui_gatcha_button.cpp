/*
 * Shows the game that the player has at present and, on a tap, raises the signal that leads to it.
 */
#include "features/gatcha/ui_gatcha_button.h"

#include "core/core_events.h"
#include "features/gatcha/user_gatcha.h"

namespace kivra {

void UIGatchaButton::OnFirstFrame() {
  if (!button) button = node->Get<Button>();
  // The wheel is looked up at each tap, so a change of game needs no new connection.
  button->onClick.Connect(this, [this] { (UserGatcha::Ins()->Spin() ? onSpinClick : onLuckyBoxClick).Raise(); });
  UserGatcha::Ins()->Subscribe(this);
  // A new day changes the document without a notification.
  CoreEvents::OnLoginEvent->Connect(this, [this](bool) { OnNotify(*UserGatcha::Ins(), {}); });
}

void UIGatchaButton::OnNotify(Object&, const Scopes&) {
  const UserGatcha& gatcha = *UserGatcha::Ins();
  spinNode->SetActive(gatcha.Spin() != nullptr);
  luckyBoxesNode->SetActive(gatcha.LuckyBoxes() != nullptr);
  countDownTime->StartWithDuration(gatcha.LastSeconds());
}

}  // namespace kivra
