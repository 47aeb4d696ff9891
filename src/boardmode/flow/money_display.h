#pragma once

#include "boardmode/board/money_board.h"
#include "boardmode/money.h"
#include "boardmode/widgets/money_tooltip.h"

namespace Brevano {

/// The total of the running game, and the notes and labels that fly to it. It only shows: the ledger decides.
class MoneyDisplay final : public Component {
 public:
  Ref<Text> totalMoneyText;
  /// Where a note bursts as it arrives.
  Ref<Node> moneyIngame;
  /// The counter's icon: notes fly to it and shrink to its size.
  Ref<Node> moneyDes;
  /// Holds the notes and labels, and nothing else.
  Ref<Node> moneyEffectParent;

  int TotalMoney() const { return totalMoney; }

  /// Shows 0, and takes back whatever is in flight.
  void Clear();
  /// From now on, arriving notes add to the total.
  void BeginDrop() { isBallReachedMoneyDisplayFinalized = false; }
  /// Shows the ledger's total. Notes that are still in flight add nothing to it.
  void FinishDrop(int total);

  void SetTotalMoneyImmediate(int money);
  void QueueTotalMoneyCollect(int money) { CountTotalTo(TotalAfter(queuedTotalMoney, money)); }
  void CountTotalTo(int target, Callback<> onComplete = {});

  /// The better the slot, the more notes.
  void PlayBallReachedMoneyCollectEffect(const Ball& ball, int money, const MoneyBoard& slot);
  /// A label that drops from the counter's icon and counts down to 0.
  void ShowMoneyTooltip(int money, float flightSeconds, float countSeconds);
  static void PlayCountSound(int money);

  void OnCreate() override { moneyDesScale = moneyDes->Scale(); }

 private:
  void UpdateTotalMoneyText(int money);
  void FlyNote(Vec2 from, int share, float delay);
  void OnNoteArrived(Node& note, int share);
  void ShowLabel(int amount, UIMoneyTooltip::Flight flight);

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();

  int totalMoney = 0;
  int queuedTotalMoney = 0;
  Tween totalMoneyCollectSeq;
  Scope flights;
  bool isBallReachedMoneyDisplayFinalized = false;
  Vec2 moneyDesScale{1};
};

}  // namespace Brevano
