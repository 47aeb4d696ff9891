#include <algorithm>
#include <cctype>

#include "boardmode/popups/end_game_popup.h"
#include "engine/screens/popup.h"
#include "game/shell/data/user_property.h"
#include "playtest/player.h"
#include "playtest/session.h"
#include "support/game_test.h"

namespace Brevano {
namespace {

/// The amount that a text such as "$ 98,000" shows.
int AmountIn(std::string text) {
  std::erase_if(text, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
  return text.empty() ? -1 : std::stoi(text);
}

/// A scripted player goes from the welcome view to a variant, plays it by taps to its end popup and continues.
class WholeBoardGame : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(WholeBoardGame, PaysTheShownTotalOnceAndKeepsIt) {
  const std::unique_ptr<playtest::Player> player = playtest::MakePlayer(GetParam());
  ASSERT_TRUE(player);
  playtest::Session session(*player, {.framesPerSecond = 30});
  int shown = -1;
  std::vector<float> wallet{UserProperty::Money()};
  session.onFrame.Connect(*player, [&] {
    if (const Ref<Popup> end = Popups::FindVisible(EndGamePopup::kPopupName))
      shown = AmountIn(end->node->Get<EndGamePopup>()->txtMoney->GetText());
    if (UserProperty::Money() != wallet.back()) wallet.push_back(UserProperty::Money());
  });

  const playtest::GameReport report = session.PlayGame();
  ASSERT_TRUE(report.finished) << report.hang;
  EXPECT_EQ(report.score.ballsScored, report.score.ballsDropped);
  EXPECT_EQ(shown, report.score.total);
  // A game that ends on nothing pays nothing.
  ASSERT_EQ(wallet.size(), shown > 0 ? 2u : 1u) << "the wallet changed more than once";
  EXPECT_EQ(wallet.back() - wallet.front(), static_cast<float>(shown));

  KillAndRestart();
  EXPECT_EQ(UserProperty::Money(), wallet.back());
  EXPECT_EQ(UserProperty::DropBallPlayCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeBoardGame, testing::Values("CLASSIC", "PREMIUM", "LUXURY", "VIP"));

}  // namespace
}  // namespace Brevano
