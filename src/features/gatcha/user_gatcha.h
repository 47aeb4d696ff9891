#pragma once

#include <memory>
#include <string_view>

#include "features/gatcha/lucky_boxes.h"
#include "features/gatcha/spin.h"
#include "playerdata/local_data.h"

namespace kivra {

/// A turn of the wheel that has been paid for or earned, and whose prize has yet to be granted.
struct OwedTurn {
  /// The daily limit that the turn counts against.
  enum class Limit { None, Paid, Ads };

  int spinId = 0;
  int prizeId = 0;
  Limit limit = Limit::None;

  void Fields(Archive& a) { a("spinId", spinId)("prizeId", prizeId)("limit", limit); }
};

/// The wheel or the set of lucky boxes that the player has for a period of days. It has no cloud copy.
class UserGatcha final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "UserGatcha";
  static Ref<UserGatcha> Ins() { return LocalData::Get<UserGatcha>(); }

  Signal<kivra::Spin&, int /*point*/> onPointRewardClaimed;

  // Either may be null.
  const std::shared_ptr<kivra::Spin>& Spin() const { return spin; }
  const std::shared_ptr<kivra::LuckyBoxes>& LuckyBoxes() const { return luckyBoxes; }
  // Until the end of the wheel's period, and of the boxes'; negative once it has passed.
  float LastSeconds() const;
  float LastLuckyBoxSeconds() const;

  /// A period that has ended discards both games and draws one of its kind. When both have ended, the boxes remain.
  void UpdateNewDayLogin();
  /// Refills the wheel's turns for the day.
  void RefreshSpinData();
  /// Gives an expired wheel another period, or draws a wheel when there is none.
  void CreateOrUpdateSpinData();

  /// Saved together with its payment, a turn outlives its screen and even a crash.
  std::shared_ptr<OwedTurn> OweTurn(OwedTurn turn);
  /// Adds the turn's point, counts it against its limit and grants its prize, unless that has been done.
  void SettleTurn(std::shared_ptr<OwedTurn> turn);
  /// For the boot: the turns that the last run did not see stop.
  void SettleOwedTurns();
  /// Paid for and not yet settled.
  const Records<OwedTurn>& OwedTurns() const { return owedTurns; }

  void Fields(Archive& a) override;

 private:
  void OnInit() override;
  void OnLoad() override;
  void EndPeriod();
  void StartSpinPeriod();
  void CountTurn(const OwedTurn& turn);

  /// Flips between 0 and 1 at each change of period.
  int type = 0;
  std::shared_ptr<kivra::Spin> spin;
  std::shared_ptr<kivra::LuckyBoxes> luckyBoxes;
  DateTime endTime;
  DateTime luckyBoxTime;
  Records<OwedTurn> owedTurns;
};

}  // namespace kivra
