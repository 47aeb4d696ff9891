#include "app/boot/loading_screen.h"

#include "core/boot/boot_nodes.h"
#include "core/tick_interval.h"
#include "engine/render/canvas.h"
#include "engine/widgets/progress_bar.h"
#include "game/shell/scene/shell_parts.h"

namespace app {
namespace {

// While the steps run, their popups must show in front; after that nothing of the next scene may.
constexpr Sorting kDuringBoot{SortingLayer::Views};
constexpr Sorting kAfterBoot{SortingLayer::Overlay, 1000};

constexpr float kFillSeconds = 0.4f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kDotSeconds = 0.35f;

void AddStatus(Node& parent, const std::string& statusEvent) {
  Text& label = kit::AddQuiet(parent, "", {{0, -320}, {860, 70}}, 40);
  label.node->Add<kivra::TickInterval>().interval = kDotSeconds;
  auto& status = label.node->Add<kivra::BootStatusNode>();
  status.statusEvent = statusEvent;
  status.statusText = label;
}

void AddProgress(Node& parent, const std::string& progressEvent) {
  ProgressBar& bar = kit::AddProgressBar(parent, "Progress", kSplashBarPlace);
  bar.duration = kFillSeconds;
  bar.ease = Ease::OutQuad;
  auto& progress = parent.Add<kivra::BootProgressNode>();
  progress.progressEvent = progressEvent;
  progress.progressor = bar;
}

}  // namespace

LoadingScreen& LoadingScreen::Create(Node& root, const std::string& statusEvent, const std::string& progressEvent) {
  Node& canvas = Canvas::Create(root, "LoadingScreen", kDuringBoot);
  canvas.KeepAcrossScenes();
  AddSplash(canvas);
  AddProgress(canvas, progressEvent);
  AddStatus(canvas, statusEvent);
  AddVersion(canvas, 150);
  return canvas.Add<LoadingScreen>();
}

Routine LoadingScreen::Dismiss() {
  node->sorting = kAfterBoot;
  co_await UnscaledSeconds(kFillSeconds);
  node->takesInput = false;
  co_await Tween::Fade(node, 0, kFadeSeconds).Unscaled();
  node->Destroy();
}

}  // namespace app
