/*
 * Sells the player's boxes one tap at a time. `UpdateBoxDetails` makes a widget for each box of
 * the current set, and a widget passes its taps up to the controller, which pays, records and
 * grants before the widget turns over. The set on show is kept in `luckyBoxes`, and a tap counts
 * only while that is still the player's set.
 */
#include "features/gatcha/ui_lucky_boxes.h"

#include "core/core_events.h"
#include "features/gatcha/user_gatcha.h"
#include "playerdata/currency.h"
#include "playerdata/reward_consumer.h"

namespace kivra {

void UILuckyBox::OnFirstFrame() {
  openButton->onClick.Connect(this, [this] { onBoxClicked.Raise(*this); });
}

void UILuckyBox::SetData(const std::shared_ptr<kivra::LuckyBox>& data) {
  box = data;
  UpdateBoxOpened();
}

void UILuckyBox::UpdateBoxOpened() {
  const bool opened = box->Opened();
  closeNode->SetActive(!opened);
  openedNode->SetActive(opened);
  openButton->interactable = !opened;
  if (opened) reward->SetData(FieldOf(box->Config(), &LuckyBoxConfig::reward));
}

void UILuckyBoxesController::OnFirstFrame() {
  if (!boxContainer) boxContainer = node;
  CoreEvents::OnLoginEvent->Connect(this, [this](bool) { UpdateBoxDetails(); });
  UpdateBoxDetails();
  initialized = true;
}

void UILuckyBoxesController::OnEnable() {
  // Enabling before the first frame is left to `OnFirstFrame`, which fills the grid itself.
  if (initialized) UpdateBoxDetails();
}

void UILuckyBoxesController::OnNotify(Object&, const Scopes&) { price->UpdateUI(); }

void UILuckyBoxesController::UpdateBoxDetails() {
  const UserGatcha& gatcha = *UserGatcha::Ins();
  countDownTime->StartWithDuration(gatcha.LastLuckyBoxSeconds());
  // The same set again needs no rebuild, since a widget is updated when its box is opened.
  if (!gatcha.LuckyBoxes() || gatcha.LuckyBoxes() == luckyBoxes) return;

  luckyBoxes = gatcha.LuckyBoxes();
  widgets.SetList(boxContainer, luckyBoxes->boxes, [this](UILuckyBox& widget) {
    widget.onBoxClicked.Connect(this, &UILuckyBoxesController::OnBoxClicked);
  });
  price->SetPrice(luckyBoxes->Detail()->cost);
  if (const auto currency = price->Currency()) currency->Subscribe(this);
}

void UILuckyBoxesController::OnBoxClicked(UILuckyBox& widget) {
  const bool isCurrent = luckyBoxes == UserGatcha::Ins()->LuckyBoxes();
  if (!isCurrent || widget.LuckyBox()->Opened() || !price->UserCanPay()) return;
  // Drawn before anything is paid, so that a set without prizes left costs nothing.
  const auto config = luckyBoxes->OpenRandomBox();
  if (!config) return;

  // Payment, opened box and reward are saved together, so that the payment is not kept without the
  // prize.
  LocalData::SaveTogether([&] {
    price->Pay();
    luckyBoxes->SetBoxOpened(*widget.LuckyBox(), *config);
    RewardConsumer::ConsumeReward(*config->reward);
  });
  widget.UpdateBoxOpened();
}

}  // namespace kivra
