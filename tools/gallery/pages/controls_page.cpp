/*
 * Shows the interactive widgets on one page: setting toggles, a switcher group, a radio button, a
 * star rating and progress bars. Each Add function draws the looks with the kit and then attaches
 * the behaviour component, handing it the nodes it has to drive. Results come back through
 * callbacks, as toasts, or through the static update event that Download raises. Build stacks the
 * sections, and the tour taps one control of each sort and checks the texts that follow.
 */
#include "core/device/game_updator.h"
#include "gallery/gallery.h"
#include "ui/scene/notices.h"
#include "ui/scene/widget_templates.h"
#include "ui/widgets/app_info.h"
#include "ui/widgets/radio_button.h"
#include "ui/widgets/rating.h"
#include "ui/widgets/toggles.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;

// The Toggle type brings the behaviour and must have a switcher member. It sits on the switch's
// own button node, and the looks start as off. The icon stands 110 left of x and the switch 40
// right of it, so x = -308 gives -418 and -268.
template <class Toggle>
void AddToggle(Node& section, const char* name, const char* glyph, float x) {
  AddIcon(section, "Icon", Art(glyph), {{x - 110, 0}, Vec2(68)}, kIce);
  const Switch looks = AddSwitch(section, name, {x + 40, 0});
  looks.button.node->Add<Toggle>().switcher = MakeSwitcher(looks, false);
}

/// One switcher with a target of each kind.
void AddChoice(Node& group, const char* name, float x, bool on) {
  Node& plate = *AddImage(group, name, Art("rounded"), {{x, 0}, {190, 130}}).node;
  auto& color = plate.Add<UISwitchColorTarget>();
  color.on = kRim;
  color.off = kWell;
  auto& picture = AddIcon(plate, "Icon", {}, {{0, 24}, Vec2(56)}).node->Add<UISwitchImageTarget>();
  picture.on = Art("glyph_check");
  picture.off = Art("glyph_plus");
  auto& text = AddHeading(plate, "", {{0, -34}, {170, 44}}, 32).node->Add<UISwitchTextTarget>();
  text.on = "CHOSEN";
  // The off text is the choice's own name, so a plate reads "ONE" until it is chosen and "ONE"
  // again once another plate takes over.
  text.off = name;

  MakeButton(plate);
  auto& switcher = plate.Add<UISwitcherButton>(on);
  switcher.targets = {color, picture, text};
  // The targets are handed over after the switcher was made with its state, so each is set here to
  // draw the starting looks.
  for (const auto& target : switcher.targets) target->SetOn(on);
}

void AddChoices(Node& section) {
  section.Add<UISwitcherGroup>();
  AddChoice(section, "ONE", -365, true);
  AddChoice(section, "TWO", -160, false);
  AddChoice(section, "THREE", 45, false);
  auto& radio = AddButton(section, "Level", {"", Tone::Violet}, {{315, 0}, {290, 130}}).node->Add<UIRadioButton>();
  radio.nodes = {{"EASY", 0}, {"NORMAL", 1}, {"HARD", 2}};
  // Starts at NORMAL, so the tour's single tap on Level has to lead to HARD.
  radio.defaultValue = 1;
}

void AddRating(Node& section) {
  auto& rating = section.Add<UIRating>();
  for (int value = 1; value <= 5; ++value) {
    Node& node =
        *AddIcon(section, Format("Star{}", value), Art("glyph_star"), {{value * 122 - 525, 0}, Vec2(112)}, kWell).node;
    MakeButton(node);
    auto& star = node.Add<UIRatingStar>();
    star.star = value;
    // The lit star is a child of the dark one and has the same size, so it covers the dark star
    // when shown.
    star.starNode = AddIcon(node, "Lit", Art("icon_star"), {{}, Vec2(112)}).node;
    rating.stars.emplace_back(star);
  }
  rating.ratingButton = AddButton(section, "Rate", {"RATE"}, {{315, 0}, {290, 130}});
  rating.onRated.Connect(section, [](int stars) { ShowToast(Format("Thank you for {} stars!", stars)); });
}

Routine Download(Ref<Node>) {
  constexpr float kSeconds = 3;
  GameUpdator::SimulateAppRequest request;
  request.UpdateStatus(sdk::AppUpdateStatus::Downloading);
  // Progress is elapsed time over 3 seconds, so 1.5 seconds gives 0.5. The loop ends before a
  // progress of 1 is sent, and the Downloaded status raised after it marks the end.
  for (float elapsed = 0; elapsed < kSeconds; elapsed += Time::UnscaledDelta()) {
    request.UpdateProgress(elapsed / kSeconds);
    GameUpdator::OnUpdateProgress->Raise(request);
    co_await NextFrame();
  }
  request.UpdateStatus(sdk::AppUpdateStatus::Downloaded);
  GameUpdator::OnUpdateProgress->Raise(request);
}

void AddBars(Node& body, Node& section) {
  constexpr int kSteps = 10;
  // Draws the label and returns the place for a bar at the same height, which keeps the two
  // aligned.
  const auto row = [&](const char* label, float y) {
    AlignLeft(AddBody(section, label, {{-330, y}, {240, 60}}, 38));
    return Place{{125, y}, {660, 56}};
  };
  UIProgressBar& percent = AddPercentBar(section, "Percent", row("Percent", 180));
  UIProgressBar& inverse = AddPercentBar(section, "Inverse", row("Inverse", 60));
  inverse.inverse = true;
  UIProgress& steps = AddProgress(section, "Steps", row("Steps", -60));
  section.Add<UIGameUpdateProgressor>().progressor = AddProgressBar(section, "Update", row("Update", -180));

  const auto advance = [&percent, &inverse, &steps] {
    // The percent bar itself holds the current step. Going on by 3 modulo 11 visits all steps from
    // 0 to 10: 0, 3, 6, 9, 1, 4, 7, 10 and so on. Modulo 10 would never show a full bar.
    const int step = (RoundToInt(percent.percent * kSteps) + 3) % (kSteps + 1);
    steps.SetProgress(step, kSteps, 0.4f);
    for (UIProgressBar* bar : {&percent, &inverse}) bar->SetPercent(static_cast<float>(step) / kSteps, 0.4f);
  };
  advance();
  AddActions(body, {{"ADVANCE", advance}, {"DOWNLOAD", [&body] { Download(body); }}});
}

void Build(Node& body) {
  body.Build("Controls", [](Node& root) {
    root.Stretch();
    Node& settings = AddSection(root, "Music, sound and vibration", 0, 250);
    AddToggle<UIMusicToggle>(settings, "Music", "glyph_music", -308);
    AddToggle<UISoundToggle>(settings, "Sound", "glyph_sound", 5);
    AddToggle<UIHapticToggle>(settings, "Vibration", "glyph_vibrate", 318);
    AddChoices(AddSection(root, "A group of switchers, and a radio button", 280, 260));
    AddRating(AddSection(root, "Rating", 570, 260));
    AddBars(root, AddSection(root, "Progress", 860, 600));
  });
}

void Play(const Tour& tour) {
  for (const char* button : {"Music", "THREE", "Level", "Star2", "Rate", "ADVANCE", "DOWNLOAD"}) tour.TapButton(button);
  // Build has advanced the bars once to 3, so the tapped ADVANCE brings them to 6, hence "6 / 10"
  // and "60%".
  for (const char* text : {"OFF", "ONE", "HARD", "2 stars", "6 / 10", "60%"}) tour.ExpectText(text);
  tour.StepSeconds(2.2);
  tour.Shoot("changed");
}

const Entry kPage({"controls", "Controls", Build, Play});

}  // namespace
}  // namespace gallery
