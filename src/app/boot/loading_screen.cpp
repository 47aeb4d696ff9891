#include "app/boot/loading_screen.h"

#include "core/boot/boot_nodes.h"
#include "core/tick_interval.h"
#include "engine/app/application.h"
#include "engine/render/canvas.h"
#include "engine/widgets/progress_bar.h"
#include "ui/kit/effects.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

// While the steps run, their popups must show in front; after that nothing of the next scene may.
constexpr Sorting kDuringBoot{SortingLayer::Views};
constexpr Sorting kAfterBoot{SortingLayer::Overlay, 1000};

constexpr float kFillSeconds = 0.4f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kDotSeconds = 0.35f;

/// Staggered rows that fade towards the title.
void AddPins(Node& parent) {
  constexpr int kRows = 6;
  constexpr int kColumns = 11;
  constexpr Vec2 kSpacing{80, 72};
  constexpr float kTop = 640;

  for (int row = 0; row < kRows; ++row) {
    const int count = kColumns - row % 2;
    const Color tint = kit::kQuiet.WithAlpha(Lerp(0.75f, 0.15f, static_cast<float>(row) / (kRows - 1)));
    for (int column = 0; column < count; ++column) {
      const Vec2 position{(column - (count - 1) / 2.f) * kSpacing.x, kTop - row * kSpacing.y};
      kit::AddImage(parent, "Pin", kit::Art("circle"), {position, Vec2(15)}, tint);
    }
  }
}

void AddBalls(Node& parent) {
  kit::Bob(kit::AddBall(parent, {-280, 500}, 72, kit::BallColor::Green), 22, 1.3f);
  kit::Bob(kit::AddBall(parent, {80, 390}, 50, kit::BallColor::White), 16, 1.0f);
  kit::Bob(kit::AddBall(parent, {270, 575}, 60, kit::BallColor::Red), 20, 1.6f);
}

void AddStatus(Node& parent, const std::string& statusEvent) {
  Text& label = kit::AddQuiet(parent, "", {{0, -520}, {860, 70}}, 40);
  label.node->Add<kivra::TickInterval>().interval = kDotSeconds;
  auto& status = label.node->Add<kivra::BootStatusNode>();
  status.statusEvent = statusEvent;
  status.statusText = label;
}

void AddProgress(Node& parent, const std::string& progressEvent) {
  ProgressBar& bar = kit::AddProgressBar(parent, "Progress", {{0, -430}, {760, 56}});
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
  kit::AddStage(canvas).raycastTarget = true;
  AddPins(canvas);
  AddBalls(canvas);
  kit::AddTitle(canvas, "QUENDEL", {{0, 130}, {960, 240}}, 196);
  kit::AddBody(canvas, "TXT_BOOT_TAGLINE", {{0, -30}, {900, 70}}, 44);
  AddProgress(canvas, progressEvent);
  AddStatus(canvas, statusEvent);
  const std::string version = Format("Version {0}", Application::Current().Options().version);
  kit::AddQuiet(canvas, version, {{0, 150}, {600, 50}, Anchor::kBottom}, 30).color.a = 0.6f;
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
