/*
 * Runs the wheel and the lucky boxes as periods of days, and carries the wheel's turns from
 * payment to prize. The daily login starts a new period or refills the current wheel. OweTurn
 * records a turn, and SettleTurn later removes, counts and grants it by the ids it holds, since
 * the wheel may have changed in between.
 */
#include "features/gatcha/user_gatcha.h"

#include "core/extensions/list_ext.h"
#include "playerdata/reward_consumer.h"

namespace kivra {
namespace {

float SecondsUntil(DateTime time) { return static_cast<float>(time.SecondsSince(Calendar::Now())); }

}  // namespace

void UserGatcha::OnInit() {
  BaseUserData::OnInit();
  // Already over, so the first daily login starts a wheel's period if the content has wheels.
  endTime = Calendar::Today();
}

void UserGatcha::OnLoad() {
  // A game whose definition is gone is dropped here, because later code uses the wheel's Detail()
  // without a null check.
  if (spin && !spin->Detail()) spin = nullptr;
  if (luckyBoxes && !luckyBoxes->Detail()) luckyBoxes = nullptr;
}

void UserGatcha::Fields(Archive& a) {
  a("type", type)("spin", spin)("luckyBoxes", luckyBoxes)("endTime", endTime)("luckyBoxTime", luckyBoxTime);
  a("owedTurns", owedTurns);
}

// Periods

float UserGatcha::LastSeconds() const { return SecondsUntil(endTime); }

float UserGatcha::LastLuckyBoxSeconds() const { return SecondsUntil(luckyBoxTime); }

// A kind that the content lacks has no period: it would be over every day, and take the other kind with it.
void UserGatcha::UpdateNewDayLogin() {
  const GatchaAsset& asset = GatchaAsset::Require();
  if (!asset.spins.empty() && endTime <= Calendar::Now()) {
    EndPeriod();
    StartSpinPeriod();
  } else {
    RefreshSpinData();
  }
  if (!asset.luckyBoxes.empty() && luckyBoxTime <= Calendar::Now()) {
    // If the wheel's period has ended in this same call, this discards the wheel just drawn, and
    // `type` flips twice, back to where it was.
    EndPeriod();
    luckyBoxes = std::make_shared<kivra::LuckyBoxes>(*ListExt::Random(asset.luckyBoxes));
    luckyBoxTime = Calendar::Today().AddDays(asset.luckyBoxDuration);
  }
  dirty = true;
}

void UserGatcha::RefreshSpinData() {
  if (!spin) return;
  const SpinDetail& detail = *spin->Detail();
  spin->freeSpin = detail.freePerDay;
  spin->spinRemain = detail.limitSpinAmount;
  spin->spinWithAdsRemain = detail.limitSpinWithAdsAmount;
}

void UserGatcha::CreateOrUpdateSpinData() {
  // An expired wheel is kept, with its turns refilled and a new end; unlike at the daily login,
  // the boxes and `type` stay as they are.
  if (spin ? endTime <= Calendar::Now() : !GatchaAsset::Require().spins.empty()) StartSpinPeriod();
}

void UserGatcha::EndPeriod() {
  spin = nullptr;
  luckyBoxes = nullptr;
  type = (type + 1) % 2;
}

void UserGatcha::StartSpinPeriod() {
  const GatchaAsset& asset = GatchaAsset::Require();
  if (!spin) spin = std::make_shared<kivra::Spin>(*ListExt::Random(asset.spins));
  RefreshSpinData();
  endTime = Calendar::Today().AddDays(asset.spinDuration);
}

// Turns

std::shared_ptr<OwedTurn> UserGatcha::OweTurn(OwedTurn turn) {
  dirty = true;
  return owedTurns.emplace_back(std::make_shared<OwedTurn>(turn));
}

// The turn is matched by pointer and removed first, so a second call grants nothing. The parameter
// is a copy because SettleOwedTurns passes an element of the very list that is erased from.
void UserGatcha::SettleTurn(std::shared_ptr<OwedTurn> turn) {
  if (std::erase(owedTurns, turn) == 0) return;
  const auto wheel = GatchaAsset::Require().FindSpin(turn->spinId);
  const auto prize = wheel ? wheel->FindSpinItem(turn->prizeId) : nullptr;
  LocalData::SaveTogether([&] {
    dirty = true;
    CountTurn(*turn);
    if (prize) RewardConsumer::ConsumeReward(*prize->reward);
  });
}

// Ends because each call removes the front turn, even if its prize no longer exists.
void UserGatcha::SettleOwedTurns() {
  while (!owedTurns.empty()) SettleTurn(owedTurns.front());
}

void UserGatcha::CountTurn(const OwedTurn& turn) {
  // The wheel's period may have ended while it turned.
  const auto wheel = spin;
  if (!wheel || wheel->id != turn.spinId) return;
  if (wheel->Detail()->pointEnabled) wheel->AddPoint(1);
  if (turn.limit == OwedTurn::Limit::Paid) wheel->UpdateSpinRemain(1);
  if (turn.limit == OwedTurn::Limit::Ads) wheel->UpdateSpinWithAdsRemain(1);
}

}  // namespace kivra
