/*
 * Turns waiting collect requests into animations on a counter. A notification from the manager or
 * a change in the popup queue leads to `PlayIfAllowed`, and `PlayAnim` then takes the matching
 * requests out of the manager and hands them to `animConfig`. Each arrival comes back through
 * `OnAnimDone`, where the currency and stat handlers also move their labels on. The stat handler
 * closes the loop itself: it watches the value, holds the label back and files the request that it
 * will later play.
 */
#include "features/collect/collect_handlers.h"

#include "core/sound/soundy_player.h"
#include "engine/screens/popup.h"
#include "features/collect/collecting_manager.h"
#include "features/progress/ui_user_stat.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "ui/widgets/currency.h"

namespace kivra {

// Every kind

void CollectHandler::OnCreate() {
  if (!animConfig) animConfig = node->GetInChildren<AnimConfig>(Inactive::Include);
  // `OnAnimDone` is virtual, so arrivals reach the subclass's version.
  animConfig->onAnimDone = {this, &CollectHandler::OnAnimDone};
}

void CollectHandler::OnEnable() {
  Popups::QueueChanged().Connect(this, &CollectHandler::PlayIfAllowed);
  // Subscribing also notifies this handler at once, which plays requests that came in while it was
  // disabled. Whatever `PlayAnim` reads must be set by now.
  CollectingManager::Ins()->Subcribe(this, type);
}

void CollectHandler::OnDisable() {
  Popups::QueueChanged().Disconnect(this);
  if (const auto manager = CollectingManager::Existing()) manager->Unsubcribe(this);
}

bool CollectHandler::CanPlayCollect() {
  const auto manager = CollectingManager::Existing();
  // A queued popup holds the requests back unless the manager allows collecting over popups. They
  // stay in the manager, and the next change of the queue tries again.
  return manager && manager->AllowCollect && (manager->AllowPopupCollect() || Popups::QueueCount() == 0);
}

void CollectHandler::PlayIfAllowed() {
  if (CanPlayCollect()) PlayAnim();
}

void CollectHandler::PlayAnim() { DoPlay(CollectingManager::Ins()->Find(type, /*andRemove=*/true)); }

void CollectHandler::DoPlay(std::shared_ptr<CollectRequest> request) {
  if (request) DoPlay(Records<CollectRequest>{std::move(request)});
}

void CollectHandler::DoPlay(const Records<CollectRequest>& requests) {
  if (requests.empty()) return;
  if (startSfx) startSfx->Play();
  OnStart.Raise();
  for (const auto& request : requests) PlayCollect(*request);
}

void CollectHandler::PlayCollect(const CollectRequest& request) {
  animConfig->Icon = request.icon;
  animConfig->Prefab = request.prefab;
  animConfig->Collect(request.amount);
}

void CollectHandler::OnAnimDone(int count, float percent) {
  if (collectSfx) collectSfx->Play();
  OnProcess.Raise(count, percent);
  if (percent >= 1) OnEnd.Raise();
}

// Currencies

void CollectCurrencyHandler::OnEnable() {
  // Set first, because the base call can already play a waiting gain.
  uiCurrency->CollectHandlerListening = true;
  CollectHandler::OnEnable();
}

void CollectCurrencyHandler::OnDisable() {
  CollectHandler::OnDisable();
  if (uiCurrency) uiCurrency->CollectHandlerListening = false;
}

void CollectCurrencyHandler::PlayAnim() {
  const auto request = CollectingManager::Ins()->FindCurrency(uiCurrency->currencyId, /*andRemove=*/true);
  if (!request) return;
  // Takes the label back to the value before the gain, from where the arrivals count it up.
  ShowShare(0);
  DoPlay(request);
  // A gain of less than 1 sends no icon that could bring it.
  if (!animConfig->IsPlaying()) ShowShare(1);
}

void CollectCurrencyHandler::OnAnimDone(int, float percent) {
  if (collectSfx) collectSfx->Play();
  ShowShare(percent);
  uiCurrency->Currency()->NewValueChanged = false;
  UserCurrency::Ins()->dirty = true;
  if (percent >= 1) OnEnd.Raise();
}

void CollectCurrencyHandler::ShowShare(float percent) {
  // After a loss there is nothing to count up, so the label goes straight to the current balance.
  const bool lastChangeWasGain = uiCurrency->Currency()->Modifier() > 0;
  if (percent < 1 && lastChangeWasGain) return uiCurrency->ShowLastValueWithPercent(percent);
  uiCurrency->UpdateUI();
}

// Items

void CollectItemHandler::PlayAnim() { DoPlay(CollectingManager::Ins()->FindItems(itemType, /*andRemove=*/true)); }

// Stats

void CollectStatHandler::OnEnable() {
  // Settled before the base call, whose first notification already looks for requests by `statId`.
  if (uiUserStat && uiUserStat->stat != kNoId) statId = uiUserStat->stat;
  CollectHandler::OnEnable();
  if (statId == kNoId) return;
  // Starting level with the stat means that changes made while this was disabled do not count as a
  // gain.
  currentValue = lastValue = UserData::Stat(statId.id).AsInt();
  // Handlers hear after observers, so this one can take back what the label has just written.
  UserData::Ins()->Subscribe(statId.ToString(), {this, &CollectStatHandler::OnStatChanged}, /*notify=*/false);
}

void CollectStatHandler::OnDisable() {
  CollectHandler::OnDisable();
  if (const auto profile = UserData::Ins()) {
    profile->Unsubscribe(statId.ToString(), {this, &CollectStatHandler::OnStatChanged});
  }
}

void CollectStatHandler::PlayAnim() { DoPlay(CollectingManager::Ins()->FindStat(statId, /*andRemove=*/true)); }

void CollectStatHandler::OnStatChanged(BaseUserData&) {
  lastValue = std::exchange(currentValue, UserData::Stat(statId.id).AsInt());
  // The difference of two ints may not fit an int, so it is taken in double.
  diff = Saturate<int>(static_cast<double>(currentValue) - lastValue);
  if (diff <= 0 || !animConfig->IsActiveAndEnabled()) return;
  if (CollectingManager::Ins()->FindStat(statId, /*andRemove=*/false)) return;
  // With collecting off no icon would come to bring the label up to date.
  if (CollectingManager::Ins()->AllowCollect) ShowShare(0);
  RequestInNextFrame(diff);
}

Task<> CollectStatHandler::RequestInNextFrame(int amount) {
  co_await NextFrame();
  // The notification comes back to this handler through `OnNotify`, which plays the request now or
  // leaves it waiting. `amount` is a copy, as `diff` may have changed since the last frame.
  CollectingManager::Ins()->AddRequest(std::make_shared<CollectStat>(statId, amount), /*notify=*/true);
}

void CollectStatHandler::OnAnimDone(int count, float percent) {
  CollectHandler::OnAnimDone(count, percent);
  ShowShare(percent);
}

void CollectStatHandler::ShowShare(float percent) {
  if (!uiUserStat || !uiUserStat->target) return;
  // From 100 with a gain of 40, a share of 0.25 shows 110. The full share reads the stat itself,
  // so neither rounding nor a later change leaves the label off.
  const float shown = static_cast<float>(lastValue) + static_cast<float>(diff) * percent;
  uiUserStat->ShowValue(percent < 1 ? StatValue(shown) : UserData::Stat(statId.id));
}

}  // namespace kivra
