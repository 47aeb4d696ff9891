/*
 * Waits for the MoreGames button, then checks its world bounds against each circle pin of the
 * first menu panel.
 */
#include "engine/widgets/button.h"
#include "game/shell/menu/main_pnl.h"
#include "support/game_test.h"

namespace {

using WelcomeViewLayout = GameTest;

TEST_F(WelcomeViewLayout, TheMoreGamesButtonKeepsClearOfThePins) {
  ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(driver.FindButton("MoreGames")); }));
  const Rect button = driver.FindButton("MoreGames")->node->WorldBounds();
  const std::vector pins = Scene::FindComponents<MainPnl>().at(0)->circlePins;
  ASSERT_FALSE(pins.empty());
  for (const Ref<Node>& pin : pins) {
    const Rect bounds = pin->WorldBounds();
    // Two boxes are apart when one ends before the other begins on either axis; touching edges
    // count as apart.
    const bool apart = glm::any(glm::lessThanEqual(bounds.Max(), button.min)) ||
                       glm::any(glm::lessThanEqual(button.Max(), bounds.min));
    EXPECT_TRUE(apart) << "a pin at " << bounds.Centre().x << ", " << bounds.Centre().y;
  }
}

}  // namespace
