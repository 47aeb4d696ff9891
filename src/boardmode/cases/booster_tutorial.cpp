/*
 * Plays a scripted introduction as a coroutine: title and panels pop in, a tap is awaited, and the
 * icons fly to the real buttons. Each step waits for the one before, and the tap prompt turns
 * active only after the last panel, which is also what IsWaitingBoosterTutorialTap reads.
 */
#include "boardmode/cases/booster_tutorial.h"

#include "boardmode/cases/motion.h"
#include "engine/input/input.h"
#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

constexpr float kIconStagger = 0.1f;

Tween PopIn(Ref<Node> node) { return Tween::Scale(node, 1, 0.5f).Ease(Ease::OutBack); }

Vec2 GetRectWorldCenter(const Node& rect) { return rect.WorldBounds().Centre(); }

/// Where the pivot of `movingRect` must go for the two centres to meet.
Vec2 GetRectCenterAlignedWorldPosition(const Node& movingRect, const Node& targetRect) {
  // A pivot at 5 with its centre at 6 goes to 9 for a target centre of 10, which keeps the offset
  // between pivot and centre.
  return movingRect.WorldPosition() + GetRectWorldCenter(targetRect) - GetRectWorldCenter(movingRect);
}

}  // namespace

Routine BoosterTutorial::ShowTutorialBooster(BoosterButtons buttons) {
  if (UserProperty::IsFirstTimePlayingDropBall() != 0) co_return;
  co_await Introduce();

  boosterTutTapToContinue->SetActive(true);
  co_await Until(Input::PointerWentDown);
  boosterTutTapToContinue->SetActive(false);

  co_await PlayBoosterTutorialMoveToButtons(buttons);
  boosterTutorialBoosterGO->SetActive(false);
}

Routine BoosterTutorial::Introduce() {
  // Everything shrinks to 0 while the overlay is still inactive, so nothing shows at full size
  // before its turn.
  boosterTitleGO->SetScale(0);
  for (const Panel& panel : panels) panel.boosterGO->SetScale(0);
  boosterTutTapToContinue->SetActive(false);

  co_await GameSeconds(0.5);
  boosterTutorialBoosterGO->SetActive(true).SetAsLastSibling();
  co_await GameSeconds(0.5);
  co_await PopIn(boosterTitleGO);
  co_await GameSeconds(0.5);
  for (const Panel& panel : panels) {
    co_await PopIn(panel.boosterGO);
    co_await GameSeconds(1);
  }
}

Tween BoosterTutorial::PlayBoosterTutorialMoveToButtons(const BoosterButtons& buttons) {
  boosterTitleGO->SetActive(false);
  const Tween moves = Tween::Sequence(this);
  for (int i = 0; i < kBoosterCount; ++i) {
    Node& icon = *panels[i].boosterIcon;
    panels[i].boosterText->SetActive(false);
    moves.Insert(i * kIconStagger,
                 Smooth(Tween::Move(icon, GetRectCenterAlignedWorldPosition(icon, *buttons[i]), 0.5f)));
  }
  return moves.AppendInterval(0.5f);
}

}  // namespace Brevano
