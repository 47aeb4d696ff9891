#pragma once

#include "game/rounds/tutorial/bonus_choice_page.h"

/// The hand picks four holes, and each ball falls before the next is placed.
class Round31 final : public TutorialPage {
 public:
  Ref<DemoBoard> board;
  Ref<DemoHand> hand;
  /// The request to pick a hole.
  Ref<Node> pnlPick;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
  void ShowPicking(bool picking);
};

/// With four answers.
class Round32 final : public BonusChoicePage {};

/// The deal counts up, and the hand wavers between taking it and playing on.
class Round33 final : public TutorialPage {
 public:
  Ref<Node> dealPnl;
  Ref<Text> dealMoney;
  Ref<Node> deal, or_, continuex;
  Ref<DemoHand> hand;
  Ref<Node> hand1, hand2;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
};

/// Four red balls fall one after another.
class Round34 final : public TutorialPage {
 public:
  Ref<DemoBoard> board;

 private:
  void Restore() override { board->Reset(); }
  Routine BeginTutorial() override;
};
