#include "app/setup.h"
#include "boardmode/scene/board_scene.h"
#include "game/rounds/scene/rounds_scene.h"
#include "game/shell/camera_shake.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"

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

}  // namespace

void BuildMainScene(Node& root) {
  RegisterShellPopups();
  Node& shell = root.AddChild("Shell");
  BuildShellServices(shell);

  GameModeChanger& modes = shell.AddChild("GameModeChanger").Add<GameModeChanger>();
  modes.quendelGameObjects = {BuildRoundsSet(root)};
  modes.brevanoGameObjects = {BuildBoardSet(root)};
}

}  // namespace app
