#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/widgets/button.h"

namespace kivra {

/// One star, on the node of a button.
class UIRatingStar : public Component {
 public:
  int star = 0;
  /// Shown while the star is lit.
  Ref<Node> starNode;
  Signal<int> OnClick;

  void OnFirstFrame() override;
};

/// Lets the player light stars, and takes a high rating to the game's page in the store.
class UIRating : public Component {
 public:
  int initStar = 4;
  /// Only a rating above this opens the store.
  int openStoreStar = 4;
  std::vector<Ref<UIRatingStar>> stars;
  Ref<Button> ratingButton;
  Signal<int> onRated;

  void OnStartSelect(int star);
  void DoRate();

  void OnFirstFrame() override;

 private:
  int currentRating = 0;
};

}  // namespace kivra
