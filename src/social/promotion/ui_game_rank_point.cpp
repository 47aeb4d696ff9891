/*
 * Shows a rating by filling star images from first to last.
 */
#include "social/promotion/ui_game_rank_point.h"

namespace kivra {

void UIGameRankPoint::OnCreate() {
  if (!stars.empty()) return;
  stars = node->GetAllInChildren<Image>(Inactive::Include);
  for (const Ref<Image>& star : stars) {
    star->fillMethod = FillMethod::Horizontal;
    star->fillOrigin = FillOrigin::Left;
    star->fillAmount = 1;
  }
}

void UIGameRankPoint::SetValue(float value) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // A value of 3.5 fills the first three stars, half of the fourth and none of the fifth.
    if (stars[i]) stars[i]->fillAmount = std::clamp(value - static_cast<float>(i), 0.f, 1.f);
  }
}

}  // namespace kivra
