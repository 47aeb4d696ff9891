#pragma once

#include "game/rounds/tutorial/demo_props.h"
#include "game/rounds/tutorial/tutorial_page.h"

/// The answers come up, and then the hand wavers over the offer of more balls.
class BonusChoicePage : public TutorialPage {
 public:
  Ref<DemoQuiz> quiz;
  /// The offer, with its two choices.
  Ref<Node> trippleBoard;
  Ref<Node> hand1, hand2;
  Ref<DemoHand> hand;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
};
