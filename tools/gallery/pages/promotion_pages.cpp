/*
 * Shows the promotion of other games in two pages: a list to choose from, and a video panel with a
 * banner. The first page loads its data through IGP::Init before it builds the list, while the
 * second does everything through the one IGPManager that its buttons share.
 */
#include "gallery/gallery.h"
#include "local/server/local_server.h"
#include "social/promotion/igp.h"
#include "social/promotion/scene/promotion_templates.h"

namespace gallery {
namespace {

using namespace kit;

// The selection of other games

void BuildSelection(Node& body) {
  // Runs before the list is added; READ AGAIN makes the same call with the list already on the
  // page.
  kivra::IGP::Init();
  AddGameSelection(body, {{0, 70}, kGameSelectionSize});
  AddActions(body, {{"READ AGAIN", [] { kivra::IGP::Init(); }}});
}

void TourSelection(const Tour& tour) {
  tour.ExpectText("Google Play");
  tour.StepSeconds(1);
  tour.Shoot("filled");
  tour.TapButton("READ AGAIN");
  tour.StepSeconds(1);
  tour.Shoot("again");
}

// The promotion video

void BuildVideo(Node& body) {
  Text& hint = AddBody(body, "The panel plays a promoted game's video, as the welcome view's button does.",
                       {{0, 300}, {900, 140}});
  hint.color = kQuiet;
  // The big banner of the rounds mode draws from the same games.
  Image& banner = AddImage(body, "Banner", {}, {{0, -470}, {1000, 122}});
  IGPManager& promotion = AddCrossPromotion(body);
  banner.sprite = promotion.GetARandomBanner();
  // Reads the banner's sprite at the time of the tap, so after NEW BANNER the click counts for the
  // picture now showing and not for the first one.
  MakeButton(*banner.node).onClick.Connect(&promotion, [&promotion, &banner] {
    promotion.OnClickIGPBanner(banner.sprite);
  });
  AddActions(body, {{"NEW BANNER", [&promotion, &banner] { banner.sprite = promotion.GetARandomBanner(); }}}, 1);
  AddActions(body, {{"PROMOTE", [&promotion] { promotion.StartIGPPromote(); }},
                    {"ANOTHER GAME", [&promotion] { promotion.ShowARandomIGP(); }},
                    {"SERVER DOWN", [] {
                       // Applies to paths under "/api/" on the local server and stays in force, as
                       // no button here lifts it. The tour leaves it alone.
                       Service<local::LocalServer>().SetCondition("/api/", local::LocalServer::Condition::Down);
                     }}});
}

void TourVideo(const Tour& tour) {
  tour.TapButton("PROMOTE");
  tour.ExpectText("PLAY FREE");
  tour.StepSeconds(0.6);
  tour.Shoot("playing");
  // The first panel has to go before the next game is asked for, or its "PLAY FREE" could satisfy
  // the second check.
  tour.TapButton("Close");
  tour.TapButton("ANOTHER GAME");
  tour.ExpectText("PLAY FREE");
  tour.StepSeconds(1.2);
  tour.Shoot("another");
}

const Entry kSelection({"game-selection", "Other games", BuildSelection, TourSelection});
const Entry kVideo({"promotion-video", "Promotion video", BuildVideo, TourVideo});

}  // namespace
}  // namespace gallery
