#include "app/setup.h"
#include "boardmode/scene/board_scene.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/scene/rounds_scene.h"
#include "game/shell/camera_shake.h"
#include "game/shell/game_event.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "social/promotion/scene/promotion_templates.h"

namespace app {
namespace {

// Half the height of each mode's view, in world units.
constexpr float kRoundsViewSize = 5;
constexpr float kBoardViewSize = 9.6f;

Node& AddCamera(Node& set, std::string name, float size) {
  Node& node = set.AddChild(std::move(name));
  node.Add<Camera>().size = size;
  return node;
}

Node& BuildRoundsSet(Node& root) {
  Node& set = root.AddChild("RoundsMode");
  AddCamera(set, kRoundsCamera, kRoundsViewSize).Add<CameraShake>();
  BuildMainMenu(set);
  BuildRoundsScene(set);
  return set;
}

Node& BuildBoardSet(Node& root) {
  Node& set = root.AddChild("BoardMode").SetActive(false);
  AddCamera(set, kBoardCamera, kBoardViewSize);
  Brevano::BuildBoardScene(set);
  return set;
}

/// Over the menus and the game, under the advertisements.
constexpr Sorting kPromotionSorting{SortingLayer::Popups, 40};

/// The big banner of the rounds mode shows the maker's other games, from the start of each game until its end, and the
/// welcome view has a button for the promotion video.
void AddCrossPromotion(Node& shell, Node& roundsSet) {
  IGPManager& promotion = kit::AddCrossPromotion(Canvas::Create(shell, "CrossPromotionCanvas", kPromotionSorting));

  GameManager& rounds = *roundsSet.GetInChildren<GameManager>(Inactive::Include);
  rounds.iGPManager.getARandomBanner = [&promotion] { return promotion.GetARandomBanner(); };
  rounds.iGPManager.onClickIGPBanner = {&promotion, &IGPManager::OnClickIGPBanner};
  GameEvent::onPlayGame->Connect(&rounds, [&rounds](GameDefine::Mode) { rounds.ShowIGPBanner(); });

  // Under the profile, over the pin board's corner.
  Node& menu = *roundsSet.FindDeep("WelcomeView")->Find("Content");
  kit::AddButton(menu, "MoreGames", {"MORE GAMES", kit::Tone::Violet, "", kit::Art("glyph_play")},
                 {{200, -240}, {350, 120}, Anchor::kTopLeft})
      .onClick.Connect(&promotion, [&promotion] {
        // The first tap finds the campaign, which then shows a game; later ones show another of its games.
        if (promotion.firstInit) {
          promotion.StartIGPPromote();
        } else {
          promotion.ShowARandomIGP();
        }
      });
}

}  // namespace

void BuildMainScene(Node& root) {
  RegisterShellPopups();
  Node& shell = root.AddChild("Shell");
  BuildShellServices(shell);

  GameModeChanger& modes = shell.AddChild("GameModeChanger").Add<GameModeChanger>();
  Node& rounds = BuildRoundsSet(root);
  modes.quendelGameObjects = {rounds};
  modes.brevanoGameObjects = {BuildBoardSet(root)};
  AddCrossPromotion(shell, rounds);
}

}  // namespace app
