/*
 * Lights the stars up to the one clicked and remembers that rating until the rating button sends
 * it out.
 */
#include "ui/widgets/rating.h"

#include "core/device/application_ext.h"

namespace kivra {

void UIRatingStar::OnFirstFrame() {
  node->Get<Button>()->onClick.Connect(this, [this] { OnClick.Raise(star); });
}

void UIRating::OnFirstFrame() {
  for (const Ref<UIRatingStar>& each : stars) each->OnClick.Connect(this, &UIRating::OnStartSelect);
  ratingButton->onClick.Connect(this, &UIRating::DoRate);
  OnStartSelect(initStar);
}

void UIRating::OnStartSelect(int star) {
  // A rating of 3 lights stars 1, 2 and 3.
  for (const Ref<UIRatingStar>& each : stars) each->starNode->SetActive(star >= each->star);
  currentRating = star;
}

void UIRating::DoRate() {
  // With openStoreStar at 4, a rating of 4 stays in the game and 5 opens the store; onRated is
  // raised either way.
  if (currentRating > openStoreStar) ApplicationExt::OpenStoreReview();
  onRated.Raise(currentRating);
}

}  // namespace kivra
