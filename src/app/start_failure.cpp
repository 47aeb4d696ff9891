#include "app/start_failure.h"

#include "app/game.h"
#include "engine/render/canvas.h"
#include "engine/storage/temporary_folder.h"
#include "game/shell/scene/shell_parts.h"

namespace app {
namespace {

using namespace kit;

constexpr const char* kFailureScene = "StartFailure";
constexpr Vec2 kPanelSize{940, 900};
constexpr Vec2 kMessageSize{kPanelSize.x - 80, 400};
/// How much taller the panel may grow for a long message, between the logo and the version; past that, it shrinks.
constexpr float kMostGrowth = 400;

}  // namespace

void BuildStartFailureScene(Node& root, const std::string& message) {
  root.AddChild("Main Camera").Add<Camera>();
  Node& canvas = Canvas::Create(root, "StartFailure", {SortingLayer::Views});
  AddStage(canvas);
  AddLogo(canvas, {0, 640});

  Node& panel = AddPanel(canvas, "Panel", {{0, -160}, kPanelSize});
  AddTitle(panel, "CANNOT START", {{0, -98}, {kPanelSize.x - 120, 100}, Anchor::kTop}, 76);
  Text& body = AddBody(panel, message, {{0, 70}, kMessageSize}, 46);
  const float growth = std::clamp(body.PreferredSize(kMessageSize.x).y - kMessageSize.y, 0.f, kMostGrowth);
  panel.SetSize(kPanelSize + Vec2(0, growth));
  body.node->SetSize(kMessageSize + Vec2(0, growth));
  AddQuiet(panel, "Nothing of your progress was changed.", {{0, 270}, {kPanelSize.x - 120, 60}, Anchor::kBottom});
  AddButton(panel, "Quit", {"QUIT"}, {{0, 120}, {560, 150}, Anchor::kBottom}).onClick.Connect(canvas, [] {
    Application::Current().RequestQuit();
  });
  AddVersion(canvas, 60);
}

void ShowStartFailure(const std::string& message) {
  try {
    // The data folder may be held by the copy that is running already, and this screen keeps nothing.
    const TemporaryFolder folder;
    Application application(WithIdentity({.dataFolder = folder.Path()}));
    Scene::Define(kFailureScene, [message](Node& root) { BuildStartFailureScene(root, message); });
    Scene::Load(kFailureScene);
    application.Run();
  } catch (const std::exception&) {
    // Without a display the printed message is all there can be.
  }
}

}  // namespace app
