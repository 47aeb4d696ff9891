/*
 * Builds a page on which gains fly from one shared "Source" node to the counters that show them.
 * Buttons change the player's data directly, and the counters and handlers, each given that node,
 * take care of the animation. Coins, cash and trophies use ready-made counters, while sparks and
 * keys get theirs from AddStock, which adds the handler and refreshes the label itself. The tour
 * taps the buttons by label and checks the coin amount before, during and after a dialog.
 */
#include "features/collect/scene/collect_templates.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_inventory.h"
#include "ui/kit/effects.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr int kBoosters = 1100, kSpark = 1101, kChest = 1402;
constexpr Vec2 kCounterSize{320, 92};
constexpr const char* kPrizePopup = "CollectPrize";

/// A capsule whose handler's last arrival brings the amount up to date.
template <class Handler>
Handler& AddStock(Node& body, Node& source, std::string_view icon, Vec2 position, std::int64_t (*count)()) {
  Text& amount = AddCounter(body, std::string(icon), Art(icon), {position, kCounterSize});
  const auto show = [&amount, count] { amount.SetText(std::to_string(count())); };
  // Fills the label at once, because OnEnd runs the same function only after a collect animation.
  show();
  return amount.node->Parent()->AddWith<Handler>([&](Handler& handler) {
    SetUpCollecting(handler, source, CollectShape::Drop);
    handler.OnEnd.Connect(amount, show);
  });
}

std::int64_t Sparks() { return UserInventory::Find(kSpark)->Amount(); }
std::int64_t Keys() { return UserInventory::FindOrCreateChestKey(kChest)->Amount(); }

void BuildPrizePopup(Node& root) {
  const Dialog dialog = MakeDialog(root, "1,000 COINS", {860, 720});
  AddIcon(dialog.panel, "Prize", Art("icon_coin"), {{0, 90}, Vec2(180)});
  AddBody(dialog.panel, "They fly once this dialog has closed.", {{0, -70}, {740, 100}}, 38);
  AddButton(dialog.panel, "Collect", {"COLLECT"}, {{0, -230}, {480, 140}}).onClick.Connect(&dialog.popup, &Popup::Hide);
}

// The popup is shown before the coins are added, so the gain happens while the dialog covers the
// page.
void GainBehindDialog() {
  Popups::Show(kPrizePopup);
  UserCurrency::Get(kCoin)->AddValue(1000);
}

void Build(Node& body) {
  Popups::Register(kPrizePopup, BuildPrizePopup);
  Node& source = AddNode(body, "Source", {{0, 40}});
  AddRays(source, {}, 760);
  Bob(*AddIcon(source, "Chest", Art("icon_chest"), {{}, Vec2(320)}).node, 14);
  AddBody(body, "Coins, cash and trophies burst out. Sparks and keys drop.", {{0, -400}, {760, 110}}, 38);

  AddCollectingCounter(body, kCoin, {{-340, 760}, kCounterSize}, source);
  AddCollectingCounter(body, kCash, {{0, 760}, kCounterSize}, source);
  AddCollectingStat(body, kTrophies, {{340, 760}, kCounterSize}, source);
  // The handler is set to 1100, whereas the label counts item 1101 through Sparks, so the two ids
  // must not be merged.
  AddStock<CollectItemHandler>(body, source, "icon_bolt", {-170, 648}, Sparks).itemType = kBoosters;
  AddStock<CollectChestKeyHandler>(body, source, "icon_key", {170, 648}, Keys);

  AddActions(body, {ChangeCurrency(kCoin, 500), ChangeCurrency(kCash, 3), RaiseStat(kTrophies, 25)}, 1);
  AddActions(body, {{"+4 SPARKS", [] { UserInventory::Find(kSpark)->AddAmount(4); }},
                    {"+2 KEYS", [] { UserInventory::FindOrCreateChestKey(kChest)->AddAmount(2); }},
                    {"IN A DIALOG", GainBehindDialog}});
}

void Play(const Tour& tour) {
  tour.TapButton("+500 COIN");
  tour.TapButton("+25 TROPHIES");
  tour.StepSeconds(0.95);
  tour.Shoot("burst");
  // Holds only if the page starts with 2,500 coins, since the tap adds 500.
  tour.ExpectText("3,000");
  tour.StepSeconds(1);

  tour.TapButton("+4 SPARKS");
  tour.TapButton("+2 KEYS");
  tour.StepSeconds(0.6);
  tour.Shoot("drop");
  tour.StepSeconds(2);

  tour.TapButton("IN A DIALOG");
  tour.StepSeconds(2);
  // The 1,000 coins are already in the player's data here, yet the counter has to stay at 3,000
  // until Collect hides the dialog.
  tour.ExpectText("3,000");
  tour.Shoot("dialog");
  tour.TapButton("Collect");
  tour.ExpectText("4,000");
}

const Entry kPage({"collect", "Collect animations", Build, Play});

}  // namespace
}  // namespace gallery
