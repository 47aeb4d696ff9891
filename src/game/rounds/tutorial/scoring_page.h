#pragma once

#include <vector>

#include "game/rounds/tutorial/demo_props.h"
#include "game/rounds/tutorial/tutorial_page.h"

/// A page that drops its balls and scores them where they really land.
class ScoringPage : public TutorialPage {
 public:
  Ref<DemoBoard> board;
  /// Whose money the slots hold.
  int round = 1;
  /// The hole of each ball.
  std::vector<int> holes;

  /// A label for each ball, in the order of landing.
  std::vector<Ref<Image>> moneyDropMask;
  Sprite dropNormal, dropRight, dropFalse;
  /// The bar of a slot.
  Sprite moneyRight, moneyFalse;

  /// The rim of the receipt, which is its parent.
  Ref<Image> moneyReceipt;
  Ref<Text> txtMoneyReceipt;
  Ref<Node> balance;
  Ref<Text> txtMoneyBalance;

  void OnBallReachBottom(int index, Ref<Node> ball);

  void OnCreate() override;

 protected:
  void Restore() override;
  /// Only releases the balls. Their landings carry the loop on.
  Routine BeginTutorial() override;
  virtual Color BallColor() const = 0;
  /// `place` counts the landings from 0.
  virtual void OnLanded(int place) = 0;

  bool HaveAllLanded() const { return saveIndex.size() == holes.size(); }
  /// Colours the slot and the label of one landing.
  void Reveal(int place, bool won);
  /// The board's colour, the receipt and the counting balance, which shows for `balanceSeconds`.
  Routine Settle(bool won, float balanceSeconds = 1.5f);

 private:
  Node& Receipt() const { return *moneyReceipt->node->Parent(); }
  void ShowReceipt(int sum, bool won);
  void SendReceiptAway(bool won);

  /// The slots of the balls that have landed.
  std::vector<int> saveIndex;
  Vec2 orginMoneyReceiptPos{0};
};
