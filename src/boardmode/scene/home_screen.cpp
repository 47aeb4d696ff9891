/*
 * Builds the menu where the player picks a game mode, from the money counter and settings gear
 * down to the four mode cards and the QUENDEL button. The cards come from one constant table.
 * Their round counts and jackpots are read from the game config while the screen is built, so a
 * later config change does not reach cards already on screen. The cards and the QUENDEL button get
 * a UIStartGameButton, which turns a click into a request to start that mode.
 */
#include "boardmode/flow/game_controller.h"
#include "boardmode/scene/board_look.h"
#include "boardmode/scene/scene_parts.h"
#include "boardmode/widgets/home_buttons.h"
#include "game/shell/menu/menu_labels.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

struct LevelCard {
  GameMode mode;
  const char* art;
  const char* icon;
  // Drives both the look of the card and the behaviour of its click, so the WATCH AD label and the
  // ad itself cannot drift apart.
  bool needsAd;
  Vec2 position;
};
constexpr Vec2 kCardSize{470, 340};
// The positions form a grid with equal gaps: columns are 494 apart for a width of 470 and rows 364
// apart for a height of 340, which leaves 24 both ways. A change to kCardSize needs new positions.
constexpr std::array kLevelCards{LevelCard{GameMode::CLASSIC, "card_classic", "icon_coin", false, {-247, 20}},
                                 LevelCard{GameMode::PREMIUM, "card_premium", "icon_star", false, {247, 20}},
                                 LevelCard{GameMode::LUXURY, "card_luxury", "icon_gem", true, {-247, -344}},
                                 LevelCard{GameMode::VIP, "card_vip", "icon_crown", true, {247, -344}}};

// Looks through all sets of the mode, so several sets for one mode share a single maximum. The
// result is 0 when no set matches or no slot pays more than 0.
int TopPrize(const GameConfigSO& config, GameMode mode) {
  int top = 0;
  for (const RoundMoneyConfigs& set : config.roundMoneyConfigs) {
    if (set.gameMode != mode) continue;
    for (const RoundMoneyConfig& slot : set.roundMoneyConfigs) top = std::max(top, slot.money);
  }
  return top;
}

void MakeStartButton(Node& node, GameMode mode, bool needsAd) {
  // The node must have its Button by the time OnCreate of this component runs, because the click
  // is connected there. The two fields are read only on a click, so they can be filled in after
  // Add.
  UIStartGameButton& start = node.Add<UIStartGameButton>();
  start.gameMode = mode;
  start.isAdsPlay = needsAd;
}

/// Looks like a button, though the whole card takes the tap.
void AddCallToAction(Node& card, bool needsAd) {
  const Color ink = needsAd ? Color::White() : kNight;
  Image& plate = AddImage(card, "Action", Art(needsAd ? "button_blue" : "button_mint"), {{0, -102}, {400, 88}});
  plate.sliceScale = 0.7f;
  AddIcon(*plate.node, "Icon", Art(needsAd ? "glyph_video" : "glyph_play"), {{-148, 4}, Vec2(46)}, ink);
  AddHeading(*plate.node, needsAd ? "WATCH AD" : "PLAY", {{needsAd ? 20 : 0, 4}, {270, 56}}, 44).color = ink;
}

void AddLevelCard(Node& canvas, const LevelCard& look) {
  const GameConfigSO& config = GameConfigSO::Require();
  const std::string name = EnumName(look.mode);
  Node& card = *AddImage(canvas, "Start" + name, BoardArt(look.art), {look.position, kCardSize}).node;
  AddGlow(card, {-145, 52}, 200, kGoldLight.WithAlpha(0.4f));
  AddIcon(card, "Emblem", Art(look.icon), {{-145, 52}, Vec2(124)});

  AlignLeft(AddTitle(card, name, {{76, 108}, {280, 70}}, 58));
  const int rounds = config.GetLevelConfig(look.mode).RoundCount();
  AlignLeft(AddBody(card, Format("{} rounds", rounds), {{76, 46}, {280, 44}}, 33));
  const std::string prize = MoneyBoard::FormatNumber(TopPrize(config, look.mode));
  AlignLeft(AddBody(card, Format("Jackpot <b>${}</b>", prize), {{76, 0}, {280, 44}}, 33));

  AddCallToAction(card, look.needsAd);
  MakeButton(card);
  MakeStartButton(card, look.mode, look.needsAd);
}

}  // namespace

Node& AddSettingsButton(Node& canvas, GameController& controller) {
  const Place place{{-90, kCounterPosition.y}, Vec2(108), Anchor::kTopRight};
  Button& button = AddRoundButton(canvas, "Settings", Art("glyph_gear"), place);
  button.onClick.Connect(&controller, &GameController::ShowSettingPopup);
  button.node->tag = "GUI";
  return *button.node;
}

void BuildHomeScreen(Node& canvas, GameController& controller) {
  Text& wallet = AddCounter(canvas, "Wallet", Art("icon_cash"), {kCounterPosition, kCounterSize, Anchor::kTopLeft});
  wallet.node->Add<UIMoneyMenu>().txtMoneyMenu = wallet;
  AddSettingsButton(canvas, controller);

  AddTorvaneSign(canvas, {0, 416});
  AddQuiet(canvas, "Pick a case. Green balls win, red balls lose.", {{0, 241}, {900, 56}}, 38).color = kIce;
  for (const LevelCard& card : kLevelCards) AddLevelCard(canvas, card);

  const ButtonFace back{"QUENDEL", Tone::Dark, "Back to the quiz", Art("glyph_back")};
  // QUENDEL is started through the same component as the cards, without an ad.
  MakeStartButton(*AddButton(canvas, "StartQUENDEL", back, {{0, -615}, {620, 144}}).node, GameMode::QUENDEL, false);
  controller.menuNativeAds = AddNativeAd(canvas, "NativeAd");
}

}  // namespace Brevano
