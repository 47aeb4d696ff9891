/*
 * Lights the stars up to the one touched, and on submitting opens the store rating or simply
 * closes.
 */
#include "game/shell/dialogs/rating_dialog.h"

#include "core/device/game_rating.h"

Ref<RatingDialog> RatingDialog::Show() {
  return BasePopup::Show<RatingDialog>(kPopupName, kivra::PopupShowMethod::NO_QUEUE);
}

void RatingDialog::OnClickStar(Ref<Button> btn) {
  currentRate = static_cast<int>(std::ranges::find(buttonList, btn) - buttonList.begin());
  for (int i = 0; i < std::ssize(buttonList); ++i) buttonList[i]->node->Child(0).SetActive(i <= currentRate);
}

void RatingDialog::OnSubmitRate() {
  constexpr int kThreeStars = 2;
  // Indices start at 0, so four stars (3) pass and three (2) do not.
  if (currentRate > kThreeStars) GameRating::Show();
  Hide();
}
