/*
 * Plays the current application as a player would: gestures are fed to the input, and then frames
 * are stepped so that the application reacts. Whether a button can be tapped is decided in one
 * place, `Obstacle`, so finding, listing and tapping buttons agree with one another. The driver
 * keeps no state of its own, and an application has to be running before it steps.
 */
#include "engine/app/driver.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"

namespace engine {
namespace {

constexpr float kFaintestAlpha = 0.01f;

int FramesIn(double seconds) { return RoundToInt(seconds / Application::kFrameSeconds); }

// Goes by the centre alone, since that is where a tap lands; a node partly outside still counts.
bool IsOnScreen(const Node& node) { return Rect{Vec2(0), Screen::Size()}.Contains(Driver::CentreOf(node)); }

/// Why a tap on the button's centre would not click it; empty when it would.
std::string Obstacle(const Button& button) {
  // The first reason found is the one reported, so the order of these checks decides the message.
  if (!button.IsActiveAndEnabled()) return "is not active";
  if (!button.interactable) return "is not interactable";
  if (!IsOpenToInput(*button.node)) return "takes no input";
  if (!IsOnScreen(*button.node)) return "is off the screen";
  const Ref<Node> front = FrontGraphicAt(Driver::CentreOf(*button.node));
  // The graphic in front may be a child, such as the button's label. What counts is that the press
  // handler nearest to it sits on the button's own node.
  if (HandlerRef<PressHandler>::Nearest(front.Get()).GetNode() == button.node) return {};
  return front ? "is covered by " + front->Path() : "is masked or has no size";
}

std::vector<Ref<Button>> ButtonsNamed(std::string_view nameOrPath, Inactive inactive) {
  // The slash on both sides makes whole names match: "Close" finds "Settings/Close" but not
  // "Settings/AutoClose".
  const std::string ending = "/" + std::string(nameOrPath);
  std::vector<Ref<Button>> buttons = Scene::FindComponents<Button>(inactive);
  std::erase_if(buttons, [&](const Ref<Button>& each) { return !("/" + each->node->Path()).ends_with(ending); });
  return buttons;
}

bool IsVisible(const Text& text) {
  float alpha = text.color.a;
  // Fading multiplies down the tree: a text at 0.5 under a parent at 0.01 comes to 0.005 and
  // counts as invisible.
  for (const Node* node = text.node; node; node = node->Parent()) alpha *= node->alpha;
  return text.IsActiveAndEnabled() && !text.GetText().empty() && alpha >= kFaintestAlpha && IsOnScreen(*text.node);
}

}  // namespace

void Driver::Step(int frames) const {
  for (int frame = 0; frame < frames; ++frame) Application::Current().Step();
}

void Driver::StepSeconds(double seconds) const { Step(FramesIn(seconds)); }

bool Driver::StepUntil(const std::function<bool()>& condition, double limitSeconds) const {
  // The condition is tested before the first step and again after the last, so a limit of 0 still
  // tests it once, without a frame.
  for (int framesLeft = FramesIn(limitSeconds); !condition(); --framesLeft) {
    if (framesLeft <= 0) return false;
    Step();
  }
  return true;
}

void Driver::Tap(Vec2 screenPoint) const {
  // Press and release are both fed before a frame runs, so no frame passes with the pointer held
  // down.
  Input::FeedPointerDown(screenPoint);
  Input::FeedPointerUp(screenPoint);
  Step(2);
}

void Driver::Tap(Ref<Node> node) const { Tap(CentreOf(*node)); }

void Driver::TapButton(std::string_view nameOrPath) const {
  if (const Ref<Button> button = FindButton(nameOrPath)) return Tap(button->node);
  std::string reasons;
  // Searches inactive buttons too, which `FindButton` skips, so that the message can say why each
  // match failed: Cannot tap "Close"; Settings/Close is not active.
  for (const auto& each : ButtonsNamed(nameOrPath, Inactive::Include))
    reasons += Format("; {} {}", each->node->Path(), Obstacle(*each));
  throw DriverError(Format("Cannot tap \"{}\"{}", nameOrPath, reasons.empty() ? "; there is no such button" : reasons));
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) const {
  Input::FeedPointerDown(from);
  Step();
  // At least one move, so that even a drag of 0 seconds reaches `to` before the release.
  const int frames = std::max(FramesIn(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    // Starts one share along and ends exactly at `to`: with 15 frames, 1/15 up to 15/15. The cast
    // avoids integer division, which would give 0 until the last frame.
    Input::FeedPointerMove(Lerp(from, to, static_cast<float>(frame) / frames));
    Step();
  }
  Input::FeedPointerUp(to);
  Step();
}

void Driver::Scroll(Vec2 screenPoint, Vec2 notches) const {
  // The wheel event carries no position, so the pointer has to be moved there first.
  Input::FeedPointerMove(screenPoint);
  Input::FeedWheel(notches);
  Step();
}

void Driver::Type(std::string text) const {
  Input::FeedText(std::move(text));
  Step();
}

void Driver::PressKey(Key key) const {
  Input::FeedKey(key);
  Step();
}

Ref<Button> Driver::FindButton(std::string_view nameOrPath) const {
  for (const Ref<Button>& button : ButtonsNamed(nameOrPath, Inactive::Skip)) {
    // When several buttons share the name, those that cannot be tapped are passed over in favour
    // of a later one that can.
    if (Obstacle(*button).empty()) return button;
  }
  return nullptr;
}

std::vector<Ref<Button>> Driver::ReachableButtons() const {
  std::vector<Ref<Button>> buttons = Scene::FindComponents<Button>();
  std::erase_if(buttons, [](const Ref<Button>& button) { return !Obstacle(*button).empty(); });
  return buttons;
}

Ref<Text> Driver::FindText(std::string_view part) const {
  for (const Ref<Text>& text : Scene::FindComponents<Text>()) {
    if (text->GetText().find(part) != std::string::npos && IsVisible(*text)) return text;
  }
  return nullptr;
}

std::vector<std::string> Driver::VisibleTexts() const {
  std::vector<std::string> texts;
  for (const Ref<Text>& text : Scene::FindComponents<Text>()) {
    if (IsVisible(*text)) texts.push_back(text->GetText());
  }
  return texts;
}

// Uses the centre of the bounds rather than the node's own position, which need not be in the
// middle.
Vec2 Driver::CentreOf(const Node& node) { return Camera::Main().WorldToScreen(node.WorldBounds().Centre()); }

}  // namespace engine
