#include "core/extensions/array_ext.h"
#include "engine/net/http.h"
#include "engine/platform/platform.h"
#include "engine/widgets/button.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rounds_test.h"
#include "local/promotion/local_promotion_server.h"
#include "social/promotion/igp_manager.h"

namespace {

using PromotionInGame = RoundsTest;

TEST_F(PromotionInGame, TheWelcomeViewPromotesTheCountrysGameAndTheBannerOpensItsOwnPage) {
  IGPManager& promotion = *IGPManager::Ins();
  driver.TapButton("MoreGames");
  ASSERT_TRUE(RunUntil([&] { return promotion.pnlCrossPromote->IsActiveSelf(); }, 10));
  EXPECT_EQ(promotion.currentIGPConfig->location, "United States");
  EXPECT_TRUE(promotion.videoPlayer->IsPlaying());
  Seconds(2);
  const std::vector<Json> views = Use<local::LocalPromotionServer>().Trackings();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]["package"].AsString(), promotion.currentIGP->package);

  // This desktop has no store: the tap opens the stand-in's page of the game, which names it.
  driver.TapButton("PlayPromoted");
  const std::string page = Platform::OpenedUrls().back();
  EXPECT_EQ(page, local::LocalPromotionServer::StorePageOf(promotion.currentIGP->androidLink));
  const Task<HttpResponse> reply = Http::Get(page);
  ASSERT_TRUE(RunUntil([&] { return reply.IsDone(); }));
  EXPECT_EQ(reply.Result().status, 200);
  EXPECT_NE(reply.Result().body.find(promotion.currentIGP->gameName), std::string::npos);
  driver.TapButton("Close");
  EXPECT_FALSE(promotion.videoPlayer->node->IsActiveSelf());

  StartGame();
  ASSERT_TRUE(Shows(Manager().bigBannerAds));
  const int banner = ArrayExt::IndexOf(promotion.igpBanner, Manager().bigBannerImage->sprite);
  ASSERT_GE(banner, 0);
  Manager().bigBannerAds->Get<Button>()->Click();
  EXPECT_EQ(Platform::OpenedUrls().back(), local::LocalPromotionServer::StorePageOf(promotion.igplinkAndroid[banner]));
}

}  // namespace
