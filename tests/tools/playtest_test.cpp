/*
 * Lets a playtest session play a tiny game through the real shell, with two dialogs in its way.
 * The session asks the player where to tap; the play signal then starts a rewarded advertisement,
 * whose end sets the score and pays the wallet. The report must agree with both, and a second game
 * must be reported as a hang.
 */
#include "ads/ads.h"
#include "engine/storage/temporary_folder.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/rating_dialog.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/game_event.h"
#include "game/shell/shell_test.h"
#include "playtest/session.h"

namespace {

using namespace playtest;
using PlaytestSession = ShellTest;

/// Taps the VIP button, behind which is a game that pays 100 for one watched advertisement.
class AdvertisementGame final : public Player {
 public:
  AdvertisementGame() { GameEvent::onPlayGame->Connect(this, &AdvertisementGame::Begin); }

  Tap NextTap() override { return TapOnButton({"PlayiqVIP"}); }
  bool IsInGame() const override { return playing; }
  Score CurrentScore() const override { return score; }
  bool NeedsVip() const override { return true; }
  std::string ScreenName() const override { return {}; }

 private:
  void Begin(GameDefine::Mode) {
    playing = true;
    kivra::ads::Ads::ShowRewardAds({this, &AdvertisementGame::End});
  }

  void End(bool rewarded) {
    playing = false;
    score.total = rewarded ? 100 : 0;
    // Paid by the game itself, so that the wallet in the report grows by the same 100 as the
    // score.
    UserProperty::Money.Add(static_cast<float>(score.total));
  }

  bool playing = false;
  Score score;
};

TEST_F(PlaytestSession, GetsPastDialogsPurchaseAndAdvertisementAndNoticesAHang) {
  const TemporaryFolder shots;
  AdvertisementGame player;
  Session session(player, {.framesPerSecond = 20, .shotsFolder = shots.Path()});
  RatingDialog::Show();
  StorageNoticePopup::Show("Whatever the notice says, it is read and closed.");

  const GameReport report = session.PlayGame();
  ASSERT_TRUE(report.finished) << report.hang;
  EXPECT_EQ(report.score.total, 100);
  EXPECT_EQ(report.walletAfter - report.walletBefore, 100);
  // The numbers follow the order in which the session met the dialogs: the notice was shown last,
  // and is dealt with first.
  EXPECT_TRUE(std::filesystem::exists(shots.Path() / "01-StorageNotice.png"));
  EXPECT_TRUE(std::filesystem::exists(shots.Path() / "02-RatingDialog.png"));

  // That game never brings the welcome view back.
  const GameReport stuck = session.PlayGame();
  EXPECT_FALSE(stuck.finished);
  EXPECT_TRUE(stuck.hang.starts_with("Nothing moves")) << stuck.hang;
}

}  // namespace
