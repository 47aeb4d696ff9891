/*
 * Shows each kind of notice a screen can raise: queued popups, a drawer, a full view, toasts and
 * tooltips. Popups are registered under a name and built by BuildNote, while the drawer and the
 * view are built once beside the page and found by name when a button is tapped. Play runs through
 * them in turn and closes the popups and the view before it goes on.
 */
#include "gallery/gallery.h"
#include "ui/base_drawer.h"
#include "ui/base_popup.h"
#include "ui/base_view.h"
#include "ui/scene/notices.h"

namespace gallery {
namespace {

using namespace kit;
using kivra::BasePopup;
using kivra::PopupShowMethod;

constexpr const char* kNote = "Note";

/// Takes its message.
class NotePopup final : public BasePopup {
 public:
  // Set by BuildNote, and needed before SetParams, which writes to it.
  Ref<Text> message;

  // Expects a string as the first parameter; ShowNote passes exactly that one.
  void SetParams(const kivra::Params& params) override { message->SetText(kivra::ParamAt<std::string>(params, 0)); }
};

void ShowNote(std::string message, PopupShowMethod method = PopupShowMethod::QUEUE) {
  BasePopup::ShowWithParamsAndMethod(kNote, method, {std::move(message)});
}

void BuildNote(Node& root) {
  const Dialog dialog = MakeDialog(root, "A NOTE", {880, 640});
  auto& note = root.Add<NotePopup>();
  note.message = AddBody(dialog.panel, "", {{0, 30}, {760, 200}});
  // Opens a second note while this one is still up. NO_QUEUE is what keeps it from waiting for
  // this one to close.
  AddButton(dialog.panel, "Overlay", {"OVERLAY", Tone::Blue}, {{-200, -200}, {370, 130}}).onClick.Connect(note, [] {
    ShowNote("This one jumped the queue.", PopupShowMethod::NO_QUEUE);
  });
  // Named "Next" but labelled "OK": the tour taps it by name, and hiding this note makes way for
  // the next one in the queue.
  AddButton(dialog.panel, "Next", {"OK"}, {{200, -200}, {370, 130}}).onClick.Connect(&note, &NotePopup::Hide);
}

void BuildDrawer(Node& root) {
  root.SetAnchor(Anchor::kTop).SetPosition({0, -130}).SetSize({960, 200}).Add<Image>(Art("panel_gold"));
  AddIcon(root, "Icon", Art("icon_trophy"), {{120, 0}, Vec2(130), Anchor::kLeft});
  AlignLeft(AddBody(root, "A drawer. It closes by itself.", {{90, 0}, {700, 120}}, 44));
  root.Add<Drawer>().transition = Transition::SlideTop;
  root.Add<kivra::BaseDrawer>();
}

void BuildView(Node& root) {
  AddStage(root.Stretch()).raycastTarget = true;
  AddTitle(root, "A VIEW", {{0, 300}, {900, 120}});
  AddBody(root, "A whole screen, which reports itself to analytics when it shows.", {{0, 100}, {800, 160}});
  auto& view = root.Add<View>();
  // Keeps the view hidden until the VIEW button shows it, though it is built together with the
  // page.
  view.showAtStart = false;
  root.Add<kivra::BaseView>();
  AddButton(root, "Back", {"BACK"}, {{0, -160}, {520, 140}}).onClick.Connect(&view, &View::Hide);
}

void AddPair(Node& section, Action left, Action right) {
  float x = -236;
  // The array owns the moved actions for the whole loop, so each one's function can be moved on
  // into its button while the label is still in use.
  for (Action& action : std::array{std::move(left), std::move(right)}) {
    // The sign of x tells the two apart: the left button at -236 is blue, then x flips to 236 and
    // the right one is violet.
    const ButtonFace face{action.label, x < 0 ? Tone::Blue : Tone::Violet};
    AddButton(section, action.label, face, {{x, 0}, {440, 140}}).onClick.Connect(section, std::move(action.run));
    x = -x;
  }
}

void QueueThree() {
  for (const char* place : {"first", "second", "third"}) ShowNote(Format("The {} of three in the queue.", place));
}

void QueueAroundAWaiter() {
  ShowNote("Asked for first.");
  // QUEUE_EMPTY lets the third note go ahead, so the order shown is first, third, second.
  ShowNote("Asked for second, but it waited for the queue to empty.", PopupShowMethod::QUEUE_EMPTY);
  ShowNote("Asked for third.");
}

void AddTooltipTargets(Node& section) {
  float x = -390;
  for (const char* name : {"Left", "Middle", "Right"}) {
    Button& button = AddRoundButton(section, name, Art("glyph_info"), {{x, 0}, Vec2(120)});
    // The capture refers to the button itself and not to the loop's variable, so each handler
    // opens the tooltip at its own button.
    button.onClick.Connect(button, [&button] {
      ShowTooltip(*button.node, "A tooltip", "It leans away from the near edge of the screen. Tap to dismiss it.");
    });
    x += 390;
  }
}

void Build(Node& body) {
  // Comes before any button can ask for a note, since ShowNote knows the popup only by this name.
  Popups::Register(kNote, BuildNote);
  AddPair(AddSection(body, "Popups", 60, 320), {"QUEUE THREE", QueueThree}, {"WAIT FOR IT", QueueAroundAWaiter});
  AddPair(AddSection(body, "A drawer and a view", 440, 320), {"DRAWER", [] { kivra::BaseDrawer::Open("News"); }},
          {"VIEW", [] { View::Find("Second")->Show(); }});
  AddPair(AddSection(body, "Toasts", 820, 320), {"SAVED", [] { ShowToast("Your game is saved."); }},
          {"OFFLINE", [] { ShowToast("No connection. Please try again later."); }});
  AddTooltipTargets(AddSection(body, "Tooltips", 1200, 320));
  // The names here and below have to match those in Open("News") and Find("Second") above. Those
  // look-ups run on a tap, by which time both exist.
  body.Parent()->Build("News", BuildDrawer);
  body.Parent()->Build("Second", BuildView);
}

void Play(const Tour& tour) {
  // Gives each tap 0.6 seconds, so that a popup or view has moved before the next step looks for
  // it.
  const auto tap = [&](const char* button) {
    tour.TapButton(button);
    tour.StepSeconds(0.6);
  };
  tap("QUEUE THREE");
  tour.Shoot("popup");
  // Each note is checked and then closed, which proves the order of the queue as well as its
  // contents.
  for (const char* place : {"first", "second", "third"}) {
    tour.ExpectText(place);
    tap("Next");
  }
  tap("VIEW");
  tour.Shoot("view");
  tap("Back");
  tap("DRAWER");
  tap("SAVED");
  tap("OFFLINE");
  tour.Shoot("toasts");
  tour.StepSeconds(3);
  tap("Right");
  tour.Shoot("tooltip");
}

const Entry kPage({"screens", "Screens and notices", Build, Play});

}  // namespace
}  // namespace gallery
