/*
 * Builds the tutorial widgets from kit parts and hands the finished nodes to the components that
 * drive them. `AddTutorialManager` registers the dialog and instruction recipes by name, then
 * builds the manager with its focus and hand; the recipes are built later, when a run or a step
 * needs a copy. The animators use state names that the components hold, and the end of a state
 * calls back into the component.
 */
#include "features/tutorial/scene/tutorial_templates.h"

#include "engine/input/hit_area.h"
#include "engine/render/mask.h"
#include "features/tutorial/ui_tutorial_dialog.h"
#include "features/tutorial/ui_tutorial_focus.h"
#include "features/tutorial/ui_tutorial_hand.h"
#include "features/tutorial/ui_tutorial_instruction.h"
#include "ui/kit/effects.h"

namespace kit {
namespace {

using namespace kivra;

/// Covers the screen wherever on it the hole is.
constexpr Vec2 kBeyondTheScreen{8000, 8000};
// The panel grows from this scale to 1 as the dialog opens, and shrinks back to it as the dialog
// closes.
constexpr float kSmallPanel = 0.8f;
constexpr float kPressedHand = 0.82f;

/// The guide: a gold ball with a face.
Node& AddGuide(Node& parent, Place place) {
  Node& guide = AddNode(parent, "Guide", place);
  AddGlow(guide, {}, place.size.x * 2.2f, kGoldLight.WithAlpha(0.45f));
  AddIcon(guide, "Face", Sprite("art/tutorial/guide"), {{}, place.size});
  Bob(guide, 10);
  return guide;
}

void AnimateDialog(UITutorialDialog& dialog, Node& panel) {
  Node& root = *dialog.node;
  Animator& animator = root.Add<Animator>();
  dialog.animator = animator;
  animator.defaultState = "Open";
  animator.AddState(animator.defaultState, [&root, &panel] {
    // Cleared first, as the fade below runs from the current value up to 1.
    root.alpha = 0;
    return Tween::Sequence(root)
        .Append(Tween::Fade(root, 1, 0.15f))
        .Join(Tween::Scale(panel.SetScale(kSmallPanel), 1, 0.3f).Ease(Ease::OutBack))
        .Unscaled();
  });
  animator.AddState(dialog.closeTrigger, [&root, &panel] {
    return Tween::Sequence(root)
        .Append(Tween::Fade(root, 0, 0.15f))
        .Join(Tween::Scale(panel, kSmallPanel, 0.15f))
        .Unscaled();
  });
  // The opening state ends here too, so the name is compared: only the end of the closing state
  // may finish the dialog's close.
  animator.onStateEnded.Connect(dialog, [&dialog](const std::string& state) {
    if (state == dialog.closeTrigger) dialog.CloseAnimationDone();
  });
}

void BuildDialog(Node& root) {
  auto& dialog = root.Stretch().Add<UITutorialDialog>();
  AddDimmer(root);
  Node& panel = AddPanel(root, "Panel", {{}, {880, 720}});
  AddGuide(panel, {{0, 20}, Vec2(220), Anchor::kTop});
  dialog.header = AddTitle(panel, "", {{0, 180}, {780, 100}}, 76);
  dialog.content = AddBody(panel, "", {{0, -5}, {740, 240}});
  AddButton(panel, "GotIt", {"TXT_TUTORIAL_GOT_IT"}, {{0, -235}, {500, 140}})
      .onClick.Connect(&dialog, &UITutorialDialog::Hide);
  AnimateDialog(dialog, panel);
}

void BuildInstruction(Node& root) {
  auto& instruction = root.Stretch().Add<UITutorialInstruction>();
  Button& anywhere = root.Add<Button>();
  // The button fills the screen, so with any other value a press or a disabled state would shrink
  // or fade the whole instruction.
  anywhere.pressedScale = anywhere.disabledAlpha = 1;
  instruction.overlay = AddDimmer(root, 0.6f).node;
  instruction.writingSpeed = 0.025f;

  Node& box = *AddImage(root, "Box", Art("panel_gold"), {{0, kBannerHeight + 450}, {1000, 270}, Anchor::kBottom}).node;
  AddGuide(box, {{125, -5}, Vec2(170), Anchor::kLeft});
  instruction.instructionText = AlignLeft(AddBody(box, "", {{100, 14}, {720, 170}}));
  instruction.continueText = AlignRight(AddQuiet(box, "TXT_TUTORIAL_CONTINUE", {{210, -96}, {500, 40}}, 30)).node;
}

UITutorialFocus& AddFocus(Node& container) {
  Node& root = container.AddChild("Focus");
  auto& focus = root.Add<UITutorialFocus>();
  focus.padding = Vec2(44);

  Node& hole = root.AddChild("Hole").Stretch();
  // Inverted, so the dimmer under it shows outside the rectangle and the target inside stays
  // bright.
  hole.Add<Mask>(MaskShape::Rectangle, /*inverted=*/true);
  AddDimmer(AddNode(hole, "Outside", {{}, kBeyondTheScreen}));
  focus.unmaskedNode = root.AddChild("Frame").Stretch();
  focus.unmaskedNode->Add<Image>(Sprite("art/tutorial/focus_frame"));
  focus.lockTouchMask = AddImage(root, "ZoomLock", Sprite(), {{}, kBeyondTheScreen}, Color::Clear());
  // The picture is fully transparent, yet as a raycast target it still takes the touches that land
  // on it.
  focus.lockTouchMask->raycastTarget = true;
  return focus;
}

// The hand has two cycles. Touch pulses until another state is played. Drag presses once, and the
// end of that press starts the movement through `OnDragStart`; the drag-end state then fades the
// hand in again and leads back to the press.
UITutorialHand& AddTutorialHand(Node& container) {
  auto& hand = container.AddChild("Hand").Add<UITutorialHand>();
  Node& picture = *AddHand(*hand.node, 190).node;
  picture.SetPosition({40, -26});
  Animator& animator = picture.Add<Animator>();
  hand.animator = animator;

  const auto press = [&picture] {
    // Another state may have been cut off halfway, so the press puts back the full size and
    // opacity before it shrinks the hand.
    picture.SetScale(1).alpha = 1;
    return Tween::Scale(picture, kPressedHand, 0.4f).Ease(Ease::InOutSine);
  };
  // Shrinking takes 0.4 s and the yoyo brings the hand back, so one pulse lasts 0.8 s. It loops
  // forever, so it has no case in the handler below.
  animator.AddState(hand.touchBoolKey, [press] { return press().Loops(Tween::kForever, LoopType::Yoyo); });
  animator.AddState(hand.dragBoolKey, press);
  animator.AddState(hand.dragEndTriggerKey, [&picture] {
    picture.SetScale(1).alpha = 0;
    return Tween::Fade(picture, 1, 0.3f);
  });
  animator.onStateEnded.Connect(hand, [&hand](const std::string& state) {
    if (state == hand.dragBoolKey) hand.OnDragStart();
    if (state == hand.dragEndTriggerKey) hand.animator->Play(hand.dragBoolKey);
  });
  return hand;
}

void BuildManager(Node& root) {
  auto& manager = root.Stretch().Add<TutorialManager>();
  Node& container = root.AddChild("Container").Stretch();
  manager.container = container;
  manager.focus = AddFocus(container);
  manager.hand = AddTutorialHand(container);
  manager.skipButton = AddButton(container, "Skip", {"TXT_TUTORIAL_SKIP", Tone::Dark},
                                 {{-140, -90}, {220, kSmallestTouchTarget}, Anchor::kTopRight});
  // Added after the container, so it lies over the dialogs, the hand and the skip button. It
  // starts inactive; `RunStep` and `FocusAfter` switch it on for the length of a delay.
  manager.lockTouchMask = root.AddChild("TouchLock").Stretch().SetActive(false);
  manager.lockTouchMask->Add<HitArea>();
}

}  // namespace

TutorialManager& AddTutorialManager(Node& parent) {
  Template::Register({"GuideDialog", BuildDialog});
  Template::Register({"GuideInstruction", BuildInstruction});
  Node& canvas = Canvas::Create(parent, "Tutorial", {SortingLayer::AbovePopups});
  return *canvas.Build("TutorialManager", BuildManager).Get<TutorialManager>();
}

UITutorialStepFocus& MakeStepFocus(Node& target, std::vector<TutorialStepId> steps) {
  // The ids have to be there before the component is enabled, because registering it may compare
  // them with the open step at once.
  return target.AddWith<UITutorialStepFocus>([&](UITutorialStepFocus& focus) { focus.tutorialStepIds = steps; });
}

UITutorialTrigger& MakeTutorialTrigger(Node& node, TutorialId tutorial) {
  return node.AddWith<UITutorialTrigger>([&](UITutorialTrigger& trigger) {
    // `OnEnable` reads `activeOnStart`, so a value set after that would miss the first showing of
    // the node.
    trigger.tutorialId = tutorial;
    trigger.activeOnStart = true;
  });
}

}  // namespace kit
