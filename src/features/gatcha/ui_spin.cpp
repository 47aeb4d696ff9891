/*
 * Runs the wheel: it sells turns, plays them and hands out their prizes. A prize is drawn and
 * recorded as an owed turn before the wheel moves, so the animation shows a result that is already
 * fixed. `turns` holds what is still to be played; `DoSpin` plays its front, and `GrantTurn`
 * removes and settles it once the wheel stops. While the queue is not empty it also blocks new
 * purchases and keeps the present set of prizes on the wheel.
 */
#include "features/gatcha/ui_spin.h"

#include "core/core_events.h"
#include "core/extensions/list_ext.h"
#include "features/gatcha/weighted_draw.h"
#include "playerdata/currency.h"

namespace kivra {
namespace {

using Limit = OwedTurn::Limit;

constexpr float kFullCircle = 360;

}  // namespace

void UISpinItem::SetData(const std::shared_ptr<SpinItemConfig>& data) {
  config = data;
  reward->SetData(config->reward);
}

// Life

void UISpin::OnCreate() {
  if (!rotator) rotator = node;
}

void UISpin::OnFirstFrame() {
  spinButton->onClick.Connect(this, &UISpin::Spin);
  multiSpinButton->onClick.Connect(this, &UISpin::MultiSpin);
  spinWithAdsButton->onAdsRewarded.Connect(this, &UISpin::OnSpinRewarded);
  uiSpinWithAdsCountdownTime->OnEndCountdown.Connect(this, &UISpin::UpdateUI);
  countDownTime->OnEndCountdown.Connect(this, [this] {
    UserGatcha::Ins()->CreateOrUpdateSpinData();
    Refresh();
  });
  CoreEvents::OnLoginEvent->Connect(this, [this](bool) { Refresh(); });
  UpdateSpinDetail();
  initialized = true;
}

void UISpin::OnEnable() {
  if (initialized) Refresh();
}

// At shutdown the document may have gone already; the next boot settles what it saved.
void UISpin::OnDestroy() {
  while (!turns.empty() && UserGatcha::Ins()) GrantTurn();
}

// Showing

void UISpin::OnNotify(Object&, const Scopes&) { UpdateUI(); }

void UISpin::Refresh() {
  UpdateSpinDetail();
  UpdateUI();
}

void UISpin::UpdateSpinDetail() {
  const auto& current = UserGatcha::Ins()->Spin();
  // Turns still owed name prizes of the set on show, so a new wheel waits until the last is
  // granted.
  if (!current || current == spin || !turns.empty()) return;
  spin = current;
  spinDetail = spin->Detail();

  const Records<SpinItemConfig>& prizes = spinDetail->spinItems;
  spinItems.clear();
  // Hidden segments are included so that a longer set can use them again. With six prizes on eight
  // segments, `index` reaches 6 and stays there, which hides the last two.
  for (const auto& segment : node->GetAllInChildren<UISpinItem>(Inactive::Include)) {
    const std::size_t index = spinItems.size();
    segment->node->SetActive(index < prizes.size());
    if (index < prizes.size()) spinItems.emplace_back(segment)->SetData(prizes[index]);
  }
  progress->SetSpin(spin);
  UserGatcha::Ins()->Subscribe(this, {"spin"});
  if (const auto currency = multiSpinPrice->Currency()) currency->Subscribe(this);
}

void UISpin::UpdateUI() {
  // While the disc turns, the buttons stay as `DoSpin` left them; `HandleSpinDone` refreshes them
  // afterwards.
  if (spining || !spin) return;
  countDownTime->StartWithDuration(UserGatcha::Ins()->LastSeconds());
  UpdateSingleOffer();
  if (spinDetail->pointEnabled) progress->SetValue(spin->point);
  UpdateAdsOffer();
  UpdateMultiOffer();
}

void UISpin::UpdateSingleOffer() {
  const PriceConfig& cost = spinDetail->cost;
  const bool offered = spin->freeSpin || (cost.currencyId != kNoId && cost.value > 0);
  spinButton->node->SetActive(offered);
  if (!offered) return;
  price->SetPrice({cost.currencyId, spin->freeSpin ? 0 : cost.value});
  spinButton->interactable = CanStartTurn() && price->UserCanPay();
  spinRemainText->SetText(TurnsLeft(spin->spinRemain, spinDetail->limitSpinAmount));
}

void UISpin::UpdateAdsOffer() {
  const bool offered = !(hideAdsIfFree && spin->freeSpin);
  const bool available = spin->SpinWithAdsAvailable();
  spinWithAdsButton->node->SetActive(offered);
  EnableAdsButton(available && turns.empty() && spin == UserGatcha::Ins()->Spin());
  spinWithAdsRemainText->SetText(TurnsLeft(spin->spinWithAdsRemain, spinDetail->limitSpinWithAdsAmount));

  const bool turnsLeft = spin->HasSpinsWithAdsLeft();
  // With turns left, the player waits for the pause to end; without, for the period to end. The
  // status text follows the same choice.
  const double wait = turnsLeft ? spin->NextSpinWithAdsSeconds() : UserGatcha::Ins()->LastSeconds();
  const bool waiting = offered && !available && wait > 0;
  uiSpinWithAdsCountdownTime->node->SetActive(waiting);
  uiSpinWithAdsCountdownTime->StartWithDuration(wait);
  spinWithAdsStatusText->node->SetActive(waiting);
  spinWithAdsStatusText->SetText(turnsLeft ? nextIn : refreshIn);
}

void UISpin::UpdateMultiOffer() {
  multiSpinText->SetText(Format("x{0}", spinDetail->multiSpin));
  // The discount is a factor on the price: ten turns at 100 with a factor of 0.9 cost 900.
  multiSpinPrice->SetPrice(spinDetail->cost * spinDetail->multiSpin * spinDetail->multiSpinDiscount);
  multiSpinButton->interactable = CanStartTurn() && multiSpinPrice->UserCanPay();
  multiSpinButton->node->SetActive(!spin->freeSpin && turns.empty() && spin->SpinAvailable());
}

// While it is enabled, the button makes itself interactable whenever an advertisement is ready.
void UISpin::EnableAdsButton(bool enable) {
  spinWithAdsButton->SetEnabled(enable);
  if (!enable) spinWithAdsButton->button->interactable = false;
}

std::string UISpin::TurnsLeft(int remain, int limit) const {
  return limit > 0 ? Format("{0}/{1}", remain, limit) : free;
}

// Buying turns

bool UISpin::CanStartTurn() const {
  // The queue must be empty too, because between the turns of a bundle the disc stands still
  // although turns are owed.
  return turns.empty() && !spinItems.empty() && spin == UserGatcha::Ins()->Spin() && spin->SpinAvailable();
}

void UISpin::Spin() {
  if (!CanStartTurn() || !price->UserCanPay()) return;
  LocalData::SaveTogether([this] {
    // Reads and clears the free turn in one step, within the same save as the owed turn, so that
    // the one is not kept without the other.
    const bool isFree = std::exchange(spin->freeSpin, false);
    turns.push_back(OweTurn(isFree ? Limit::None : Limit::Paid));
    if (!isFree) price->Pay();
  });
  DoSpin({this, &UISpin::HandleSpinDone});
}

void UISpin::MultiSpin() {
  if (!CanStartTurn() || !multiSpinPrice->UserCanPay() || spinDetail->multiSpin < 1) return;
  LocalData::SaveTogether([this] {
    // Only the first turn of a bundle carries `Limit::Paid`: of ten turns, nine carry
    // `Limit::None`.
    for (int i = 0; i < spinDetail->multiSpin; ++i) turns.push_back(OweTurn(i == 0 ? Limit::Paid : Limit::None));
    multiSpinPrice->Pay();
  });
  onMultiSpinStart.Raise();
  DoSpin({this, &UISpin::HandleMultiSpinDone});
}

void UISpin::OnSpinRewarded() {
  if (spinItems.empty()) return;
  const auto turn = OweTurn(Limit::Ads);
  // An advertisement that ends while the wheel is taken has still earned its prize.
  if (!turns.empty()) return UserGatcha::Ins()->SettleTurn(turn);

  turns.push_back(turn);
  // No payment is saved along with this turn, so the owed prize is saved on its own before the
  // wheel starts.
  UserGatcha::Ins()->Save();
  spinWithAdsButton->node->SetActive(false);
  DoSpin({this, &UISpin::HandleSpinDone});
}

std::shared_ptr<SpinItemConfig> UISpin::CalculateSelectedItem() const {
  return DrawByWeight(ListExt::Map(spinItems, [](const Ref<UISpinItem>& item) { return item->Config(); }));
}

std::shared_ptr<OwedTurn> UISpin::OweTurn(Limit limit) const {
  return UserGatcha::Ins()->OweTurn({spin->id, CalculateSelectedItem()->id, limit});
}

// Playing them

void UISpin::DoSpin(Callback<UISpinItem&> onCompleted) {
  if (!rotator) return Log::Error("Rotator can not be null!!!");
  // The turn stays at the front until the wheel stops, so `OnDestroy` can still grant it if the
  // screen goes first.
  const int prizeId = turns.front()->prizeId;
  const auto selectedItem = ListExt::Find(spinItems, [&](const auto& item) { return item->Config()->id == prizeId; });

  spining = true;
  if (spinSfx) spinSfx->Play();
  spinButton->node->SetActive(false);
  multiSpinButton->node->SetActive(false);
  EnableAdsButton(false);
  onSpinStart.Raise();

  // Without the circles of its last turn, the wheel has all of this one's still to go.
  rotator->SetRotation(std::fmod(rotator->Rotation(), kFullCircle));
  const Tween rotation = Tween::Rotate(rotator, StopAngleFor(*selectedItem), rotateDuration).Ease(rotationEase);
  rotation.OnComplete(this, [this, selectedItem, onCompleted] {
    // Cleared before the callback, as `UpdateUI` does nothing while it is set.
    spining = false;
    if (spinSfx) spinSfx->Stop();
    if (bigWinSfx && selectedItem->Config()->isBigReward) bigWinSfx->Play();
    onCompleted(*selectedItem);
  });
}

float UISpin::StopAngleFor(const UISpinItem& item) const {
  // The difference leaves out how far the disc has turned. For a segment at -90, five rounds and
  // no padding, the result is -1710, which is the same direction as 90 and brings the segment to
  // 0, the top.
  const float onTheWheel = item.node->WorldRotation() - rotator->WorldRotation();
  return -(onTheWheel + Random::Range(-anglePadding, anglePadding) + kFullCircle * round);
}

void UISpin::GrantTurn() { UserGatcha::Ins()->SettleTurn(ListExt::Shift(turns)); }

void UISpin::HandleSpinDone(UISpinItem& item) {
  // Granted first, since `Refresh` decides by `turns` which buttons return and whether a new wheel
  // may be shown.
  GrantTurn();
  Refresh();
  onSpinStop.Raise(item);
}

void UISpin::HandleMultiSpinDone(UISpinItem& item) {
  // Read before `HandleSpinDone`, which takes the present turn off the queue.
  const bool isLast = turns.size() == 1;
  HandleSpinDone(item);
  if (isLast) return onMultiSpinStop.Raise();
  SpinAgainAfterDelay();
}

// A task, since a routine would stop when the screen is hidden.
Task<> UISpin::SpinAgainAfterDelay() {
  co_await RealSeconds(delayPerSpin);
  DoSpin({this, &UISpin::HandleMultiSpinDone});
}

}  // namespace kivra
