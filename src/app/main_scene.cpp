#include "app/setup.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "ui/kit/kit.h"

namespace app {

void BuildMainScene(Node& root) {
  root.AddChild("Main Camera").Add<Camera>();
  kit::AddStage(Canvas::Create(root, "Stage", {SortingLayer::Background}));
}

}  // namespace app
