/*
 * Plays through the game's own screens to check that a tap on a promotion opens the right page, or
 * that the player is told when it cannot be opened. The first test reads the addresses that the
 * platform recorded and fetches one of the pages. The second takes the desktop's opener away and
 * visits four places that open a page, each of which must log a message and show a toast.
 * CoveredBy and CoveringOf then list what the toast hides and what hides the toast, and an empty
 * string means nothing does.
 */
#include <cstdlib>

#include "core/extensions/array_ext.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/net/http.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/screens/popup.h"
#include "engine/widgets/button.h"
#include "game/rounds/dialogs/setting_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rounds_test.h"
#include "local/promotion/local_promotion_server.h"
#include "social/promotion/igp_manager.h"
#include "ui/kit/kit.h"

namespace {

using PromotionInGame = RoundsTest;

TEST_F(PromotionInGame, TheWelcomeViewPromotesTheCountrysGameAndTheBannerOpensItsOwnPage) {
  IGPManager& promotion = *IGPManager::Ins();
  driver.TapButton("MoreGames");
  ASSERT_TRUE(RunUntil([&] { return promotion.pnlCrossPromote->IsActiveSelf(); }, 10));
  EXPECT_EQ(promotion.currentIGPConfig->location, "United States");
  EXPECT_TRUE(promotion.videoPlayer->IsPlaying());
  // Gives the report of the view time to reach the local server. A view reported twice would show
  // in the count as well.
  Seconds(2);
  const std::vector<Json> views = Use<local::LocalPromotionServer>().Trackings();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]["package"].AsString(), promotion.currentIGP->package);

  // This desktop has no store: the tap opens the stand-in's page of the game, which names it.
  driver.TapButton("PlayPromoted");
  const std::string page = Platform::OpenedUrls().back();
  EXPECT_EQ(page, local::LocalPromotionServer::StorePageOf(promotion.currentIGP->androidLink));
  // Fetching the page proves that the address leads somewhere and does not merely have the right
  // form.
  const Task<HttpResponse> reply = Http::Get(page);
  ASSERT_TRUE(RunUntil([&] { return reply.IsDone(); }));
  EXPECT_EQ(reply.Result().status, 200);
  EXPECT_NE(reply.Result().body.find(promotion.currentIGP->gameName), std::string::npos);
  driver.TapButton("Close");
  EXPECT_FALSE(promotion.videoPlayer->node->IsActiveSelf());

  StartGame();
  ASSERT_TRUE(Shows(Manager().bigBannerAds));
  // The game picks the banner, so the test recognises it by its sprite. igpBanner and
  // igplinkAndroid run in parallel: the index found in one gives the link in the other. The
  // ASSERT_GE stops a sprite that was not found from being used as a negative index.
  const int banner = ArrayExt::IndexOf(promotion.igpBanner, Manager().bigBannerImage->sprite);
  ASSERT_GE(banner, 0);
  Manager().bigBannerAds->Get<Button>()->Click();
  EXPECT_EQ(Platform::OpenedUrls().back(), local::LocalPromotionServer::StorePageOf(promotion.igplinkAndroid[banner]));
}

/// A desktop whose PATH has no xdg-open.
class NoBrowser : public PromotionInGame {
 protected:
  // Members are initialised before the body runs, so the old PATH is kept and the empty folder
  // exists before setenv points at it. The 1 makes setenv replace a value that is already there.
  // PATH has to be set when the test starts, because a std::string cannot be built from null.
  NoBrowser() : path(std::getenv("PATH")) { setenv("PATH", emptyFolder.Path().c_str(), 1); }
  // A destructor's body runs before its members are destroyed, so PATH is restored while the
  // temporary folder still exists.
  ~NoBrowser() override { setenv("PATH", path.c_str(), 1); }

  // Sends addresses through the desktop's real opener even in a stepped application, so that the
  // search of PATH takes place and fails.
  void OnInstalled() override { Platform::UseDesktopOpenerWhenStepped(true); }

  const std::string path;
  /// Where no opener is found.
  const TemporaryFolder emptyFolder;
};

// The axes of world and screen may run in opposite directions, so the two corners are put in order
// again after the conversion. Corners at (10, 90) and (40, 20) give the origin (10, 20) and the
// size (30, 70).
Rect OnScreen(const Node& node) {
  const Rect world = node.WorldBounds();
  const Vec2 a = Camera::Main().WorldToScreen(world.min), b = Camera::Main().WorldToScreen(world.Max());
  return {glm::min(a, b), glm::abs(b - a)};
}

/// What the line of the toast covers: the finger that tapped last, a panel round it, the dialog in front, or an
/// advertisement's card.
std::string CoveredBy(const Node& line) {
  const Rect toast = OnScreen(line);
  const Vec2 tapped = Input::PointerPosition();
  // The touch target is measured in units of the reference height, and the factor turns it into
  // pixels: on a screen half as high as the reference, the finger tip is half as large.
  const float fingerTip = kit::kSmallestTouchTarget * Screen::Size().y / Screen::kReferenceSize.y;
  std::string covered;
  if (toast.Overlaps(Rect::Around(tapped, Vec2(fingerTip)))) covered += " the tapped point";
  // Up to what fills the screen.
  for (const Node* round = FrontGraphicAt(tapped).Get(); round; round = round->Parent()) {
    const Rect bounds = OnScreen(*round);
    // Whatever fills the screen would overlap a toast anywhere, so it and its parents are left
    // out. The pixel of slack still counts a panel as full size when rounding made it slightly
    // smaller.
    if (glm::all(glm::greaterThan(bounds.size, Screen::Size() - 1.f))) break;
    if (toast.Overlaps(bounds)) covered += " " + round->Path();
  }
  // The toast may itself lie inside a popup, which must not be reported as covered by its own
  // line.
  const auto holdsLine = [&line](const Popup& popup) {
    for (const Node* node = &line; node; node = node->Parent())
      if (node == popup.node) return true;
    return false;
  };
  for (const Ref<Popup>& popup : Popups::Visible()) {
    if (popup->content && !holdsLine(*popup) && toast.Overlaps(OnScreen(*popup->content)))
      covered += " " + popup->Name();
  }
  if (const Ref<Node> ads = Scene::Find("TestAds")) {
    // Advertisement cards are not among the popups, so they are checked on their own. Inactive
    // ones hide nothing and are passed over.
    for (const Ref<Node>& card : ads->Children()) {
      if (card->name == "NativeAd" && card->IsActiveInHierarchy() && toast.Overlaps(OnScreen(*card)))
        covered += " " + card->Path();
    }
  }
  return covered;
}

// A node counts as within itself. Nodes are compared by address, so equal names do not matter.
bool IsWithin(const Node& node, const Node& root) {
  for (const Node* each = &node; each; each = each->Parent())
    if (each == &root) return true;
  return false;
}

/// What is drawn over the line of the toast: anything that leaves ink after it, the game's own or a vendor's.
std::string CoveringOf(const Node& line) {
  DrawList list;
  list.Collect(DrawList::Purpose::Drawing);
  // Items drawn later lie on top, so only those after the toast's last item matter. The search
  // runs backwards, and base() points one past the item found: for A, toast, toast, B it gives B.
  // If the toast is not in the list at all, base() is the beginning and every item is examined.
  const auto last = std::find_if(list.items.rbegin(), list.items.rend(), [&](const DrawList::Item& item) {
                      return IsWithin(*item.drawable->node, line);
                    }).base();
  const Rect toast = OnScreen(line);
  std::string covering;
  for (auto item = last; item != list.items.end(); ++item) {
    const Node& node = *item->drawable->node;
    const auto* graphic = dynamic_cast<const Graphic*>(item->drawable);
    // A graphic with zero alpha leaves no ink. The cast gives null for a drawable that is not a
    // Graphic, and such a drawable counts as covering.
    if (IsWithin(node, line) || (graphic && graphic->color.a <= 0)) continue;
    if (toast.Overlaps(OnScreen(node))) covering += " " + node.Path();
  }
  return covering;
}

TEST_F(NoBrowser, EveryPageThatCannotBeOpenedIsToldToThePlayer) {
  IGPManager& promotion = *IGPManager::Ins();
  const auto showPromotion = [&] {
    driver.TapButton("MoreGames");
    ASSERT_TRUE(RunUntil([&] { return promotion.pnlCrossPromote->IsActiveSelf(); }, 10));
  };
  // The places run in this order within one session. The second goes on with the panel that the
  // first left open and closes it, so that a round can be started for the banner.
  const struct {
    const char* place;
    std::function<void()> open;
    std::string logged;
  } places[] = {
      {"PLAY FREE",
       [&] {
         showPromotion();
         driver.TapButton("PlayPromoted");
       },
       ": this desktop has no xdg-open on its PATH"},
      {"PLAY FREE for a game whose page is not on the web",
       [&] {
         // Changes the link of the promotion on show, so the address itself is refused before any
         // opener is looked for. The expected log line therefore differs from the others.
         promotion.currentIGP->androidLink = "file:///bin/sh";
         driver.TapButton("PlayPromoted");
         driver.TapButton("Close");
       },
       "A promotion asked to open file:///bin/sh, which is not a web or store page"},
      {"the big banner",
       [&] {
         StartGame();
         ASSERT_TRUE(Shows(Manager().bigBannerAds));
         // The round's advertisement, which a toast that came first would cover.
         ASSERT_TRUE(RunUntil([] { return !!Scene::Persistent().FindDeep("NativeAd", Inactive::Skip); }, 5));
         Manager().bigBannerAds->Get<Button>()->Click();
       },
       ": this desktop has no xdg-open on its PATH"},
      {"the privacy policy",
       [&] {
         SettingDialog::Show(UIAdsManager::kNoSlot);
         Seconds(1);
         // The settings' advertisement, at the foot of the screen where a toast goes first.
         ASSERT_TRUE(RunUntil([] { return !!Scene::Persistent().FindDeep("NativeAd", Inactive::Skip); }, 5));
         driver.TapButton("Privacy");
       },
       "/privacy/Quendel: this desktop has no xdg-open on its PATH"},
  };
  for (const auto& each : places) {
    SCOPED_TRACE(each.place);
    // Two places log the same text and earlier lines still count, so the test compares the
    // difference and not the total.
    const int logged = CountLogged(each.logged);
    each.open();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindText("could not be opened")); }, 2));
    EXPECT_EQ(driver.FindText("could not be opened")->GetText(), "The page could not be opened on this computer.");
    EXPECT_EQ(CountLogged(each.logged), logged + 1);
    Seconds(0.5);
    const Node& line = *driver.FindText("could not be opened")->node->Parent();
    EXPECT_EQ(CoveredBy(line), "");
    EXPECT_EQ(CoveringOf(line), "");
    // Two lines take a few seconds to read.
    Seconds(3);
    // The toast must still show more than three seconds after it came, then go within five more.
    // Waiting for its end also keeps the next place from finding this toast instead of its own.
    EXPECT_TRUE(driver.FindText("could not be opened"));
    ASSERT_TRUE(RunUntil([&] { return !driver.FindText("could not be opened"); }, 5));
  }
  // Holds for all four places together: neither the failed openings nor the refused address may be
  // recorded as opened.
  EXPECT_TRUE(Platform::OpenedUrls().empty());
}

}  // namespace
