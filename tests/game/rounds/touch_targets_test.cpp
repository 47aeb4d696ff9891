#include "engine/input/pointer_router.h"
#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/dialogs/setting_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rounds_test.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/kit.h"

namespace {

/// The square, centred on what the player aims at, in which `reaches` accepts every tap, across and up, in reference
/// pixels. A finger that lands a little off to any side still counts.
Vec2 HitSpan(Vec2 centre, const std::function<bool(Vec2)>& reaches) {
  constexpr float kFarthest = 400;
  // The first distance at which a tap misses.
  const auto reach = [&](Vec2 direction) {
    float distance = 1;
    while (distance < kFarthest && reaches(centre + direction * distance)) ++distance;
    return distance;
  };
  if (!reaches(centre)) return Vec2(0);
  return {2 * std::min(reach({-1, 0}), reach({1, 0})), 2 * std::min(reach({0, -1}), reach({0, 1}))};
}

Vec2 SpanOfButton(const Node& button) {
  return HitSpan(Driver::CentreOf(button), [&button](Vec2 point) {
    return HandlerRef<PressHandler>::Nearest(FrontGraphicAt(point).Get()).GetNode() == &button;
  });
}

void ExpectFingerSized(Vec2 span, const std::string& what) {
  EXPECT_GE(span.x, kit::kSmallestTouchTarget) << what;
  EXPECT_GE(span.y, kit::kSmallestTouchTarget) << what;
}

class TouchTargets : public RoundsTest {
 protected:
  /// Of the button that `TapButton` would tap, once whatever holds it has sprung in.
  Vec2 ButtonSpan(std::string_view name) {
    if (!RunUntil([&] { return static_cast<bool>(driver.FindButton(name)); })) {
      ADD_FAILURE() << "\"" << name << "\" cannot be tapped";
      return Vec2(0);
    }
    Seconds(1);
    return SpanOfButton(*driver.FindButton(name)->node);
  }
};

TEST_F(TouchTargets, TheSmallControlsOfTheRoundsTakeAFingerOnTheReferenceCanvas) {
  ExpectFingerSized(ButtonSpan("Settings"), "the welcome view's gear");

  StartAt(Phase::FIRSTROUND_QUESTION);
  WaitUntilShown(Manager().resetQuestionBtn);
  ExpectFingerSized(SpanOfButton(*Manager().resetQuestionBtn), "the change-question icon");
  ExpectFingerSized(ButtonSpan("GameSettings"), "the game's gear");

  const std::vector cameras = Scene::FindComponents<Camera>(Inactive::Include);
  const auto camera =
      std::ranges::find_if(cameras, [](const Ref<Camera>& each) { return each->node->name == kRoundsCamera; });
  ASSERT_NE(camera, cameras.end());
  for (std::size_t hole = 0; hole < Manager().choosingHole.size(); ++hole) {
    const Ref<Node> chute = Manager().choosingHole[hole];
    const Vec2 span = HitSpan(Driver::CentreOf(*Manager().txtHoleIndex[hole]->node), [&](Vec2 point) {
      const Ref<Collider> hit = Physics::OverlapPoint((*camera)->ScreenToWorld(point), Layers::kHole);
      return hit && hit->node == chute;
    });
    ExpectFingerSized(span, Format("hole {}", hole + 1));
  }

  Manager().ShowSettingDialog();
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Popups::FindVisible(SettingDialog::kPopupName)); }));
  ExpectFingerSized(ButtonSpan("Sound"), "the sound switch");
}

}  // namespace
