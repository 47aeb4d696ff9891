#pragma once

#include <vector>

#include "engine/widgets/button.h"
#include "ui/base_popup.h"

/// Asks for one to five stars, and passes a happy player on to the store's review.
class RatingDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "RatingDialog";

  /// The first child of each is its filled star.
  std::vector<Ref<Button>> buttonList;
  /// The index of the chosen star. Until one is touched it counts as better than the best.
  int currentRate = 5;

  static Ref<RatingDialog> Show();

  void OnClickStar(Ref<Button> btn);
  void OnSubmitRate();
};
