/*
 * Assembles counters, clocks, badges, bars, switchers and tabs from the kit's parts and connects
 * them to the framework components that drive them. The work is shared: both kinds of countdown
 * come from AddClock, both bars from AddFillBar and AddBarLabel, and tabs and pages from
 * BuildTabs, so a change to one of these helpers reaches each of its users. Sizes are mostly
 * derived from the given place, with a floor of 30 for the text of clocks and bars.
 */
#include "ui/scene/widget_templates.h"

#include "engine/input/hit_area.h"
#include "engine/render/mask.h"
#include "ui/kit/effects.h"

namespace kit {
namespace {

constexpr float kCapsuleArtHeight = 60;
constexpr float kBadgeDiameter = 52;
constexpr float kTabInset = 10;
constexpr float kTabGap = 20;
constexpr float kTabSeconds = 0.25f;

Image& AddCapsule(Node& parent, std::string name, Place place, Color color) {
  Image& capsule = AddImage(parent, std::move(name), Art("capsule"), place, color);
  capsule.sliceScale = place.size.y / kCapsuleArtHeight;
  return capsule;
}

template <class CountDown>
CountDown& AddClock(Node& parent, std::string name, Place place) {
  const float height = place.size.y;
  Node& node = *AddCapsule(parent, std::move(name), place, kWell).node;
  AddIcon(node, "Clock", Art("glyph_clock"), {{height * 0.55f, 0}, Vec2(height * 0.62f), Anchor::kLeft}, kQuiet);
  // The time gets what the icon leaves free. At 260 x 64 the icon ends at about 55, and the text
  // box runs from about 62 to 239.
  const Place rest{{height * 0.32f, 0}, {place.size.x - height * 1.3f, height * 0.8f}};
  Text& time = AddNumber(node, "00:00", rest, std::max(height * 0.56f, 30.f));
  time.color = kIce;
  node.Add<kivra::TickInterval>();
  return node.AddWith<CountDown>([&](CountDown& countDown) { countDown.timeText = time; });
}

UIProgressBar& AddFillBar(Node& parent, std::string name, Place place) {
  // The kit's bar gives the looks; here its fill is cut, not stretched.
  ProgressBar& looks = AddProgressBar(parent, std::move(name), place);
  // Takes the fill away from the kit's bar before that component is destroyed, so that it no
  // longer refers to the image used here.
  Image& fill = *std::exchange(looks.bar, nullptr)->Stretch().Get<Image>();
  fill.node->SetActive(true);
  fill.fillMethod = FillMethod::Horizontal;
  // Only the component goes. Its node stays and carries the UIProgressBar, which is then the one
  // driver of the fill.
  looks.Destroy();
  return looks.node->AddWith<UIProgressBar>([&](UIProgressBar& bar) {
    bar.image = fill;
    bar.percent = 0;
  });
}

Text& AddBarLabel(Node& bar, std::string text) {
  Text& label = AddHeading(bar, std::move(text), {{}, bar.Size()}, std::max(bar.Size().y * 0.62f, 30.f));
  label.wrap = false;
  label.outline = {4, kNight};
  return label;
}

// Makes a label and its panel in one step, so the two containers stay in the same order. The label
// text also names both nodes, so equal labels give nodes of equal name.
void AddTab(kivra::UITab& tabs, const std::string& label, Place place) {
  Node& node = AddNode(*tabs.labelContainer, label, place);
  Text& text = AddHeading(node, label, {{}, place.size - Vec2(32, 20)}, 42);
  text.wrap = false;
  auto& ink = text.node->Add<kivra::UISwitchColorTarget>();
  ink.off = kQuiet;

  auto& item = node.Add<kivra::UITabItem>();
  item.button = MakeButton(node);
  // Keeps the label at full strength while its button is disabled; the switcher's colour target
  // marks the state instead.
  item.button->disabledAlpha = 1;
  item.switcher = node.Add<kivra::UISwitcher>();
  item.switcher->targets = {ink};
  item.tabContent = tabs.contentContainer->AddChild(label).Stretch().Add<UITabContent>();
}

// The root must have its size already, as everything is measured from it. Both containers have to
// exist before the loop, because AddTab puts its nodes into them.
void BuildTabs(kivra::UITab& tabs, const std::vector<std::string>& labels) {
  Node& root = *tabs.node;
  const Vec2 size = root.Size();
  // Bar and gap take 140 from the top. The contents are that much shorter and sit 70 below the
  // middle, so they end flush with the foot.
  const float below = kTabBarHeight + kTabGap;
  tabs.scrollDuration = kTabSeconds;
  tabs.contentContainer = AddNode(root, "Contents", {{0, -below / 2}, {size.x, size.y - below}});
  tabs.labelContainer = AddWell(root, "Labels", {{0, -kTabBarHeight / 2}, {size.x, kTabBarHeight}, Anchor::kTop});

  // At least 1, so an empty list of labels does not divide by zero. With four labels on a width of
  // 1000, each is 245 wide and the first is centred at 132.5.
  const float count = std::max<float>(labels.size(), 1);
  const Vec2 labelSize{(size.x - 2 * kTabInset) / count, kTabBarHeight - 2 * kTabInset};
  Place place{{kTabInset + labelSize.x / 2, 0}, labelSize, Anchor::kLeft};
  // Starts on the first label, with that label's size.
  Image& cursor = AddImage(*tabs.labelContainer, "Cursor", Art("rounded"), place, kRim);
  cursor.sliceScale = 0.8f;
  tabs.cursor = cursor.node;
  for (const std::string& label : labels) {
    AddTab(tabs, label, place);
    place.position.x += labelSize.x;
  }
}

}  // namespace

kivra::UICurrency& AddCurrencyCounter(Node& parent, kivra::CurrencyId currency, Place place) {
  constexpr Vec2 kClockSize{200, 52};
  Text& amount = AddCounter(parent, "Currency", Art("icon_coin"), place);
  // AddCounter returns the amount's text, so the counter itself is its parent. The icon is then
  // looked up by the name "Icon", which the kit's counter has to keep.
  Node& node = *amount.node->Parent();
  // Hangs 2 below the counter: its centre is 28 under the lower edge and half its height is 26.
  auto& growth = AddCountDown(node, "Growth", {{0, -kClockSize.y / 2 - 2}, kClockSize, Anchor::kBottom});
  growth.node->SetActive(false);
  return node.AddWith<kivra::UICurrency>([&](kivra::UICurrency& counter) {
    counter.currencyId = currency;
    counter.icon = node.Find("Icon")->Get<Image>();
    counter.valueText = amount;
    counter.growCountdown = growth;
  });
}

kivra::UICountDownTime& AddCountDown(Node& parent, std::string name, Place place) {
  return AddClock<kivra::UICountDownTime>(parent, std::move(name), place);
}

kivra::UICountDownTimeV2& AddCountDownV2(Node& parent, std::string name, Place place) {
  return AddClock<kivra::UICountDownTimeV2>(parent, std::move(name), place);
}

// The centre lies 12 inside the corner on both axes, so with a radius of 26 the dot sticks out by
// 14. The face is 8 smaller, which leaves a dark rim of 4.
Node& AddBadgeDot(Node& parent) {
  Node& dot =
      *AddImage(parent, "Badge", Art("circle"), {Vec2(-12), Vec2(kBadgeDiameter), Anchor::kTopRight}, kNight).node;
  AddImage(dot, "Face", Art("ball_gold"), {{}, Vec2(kBadgeDiameter - 8)});
  AddHeading(dot, "!", {{}, Vec2(kBadgeDiameter)}, 36).color = kGoldShadow;
  Pulse(dot, 0.12f);
  return dot;
}

kivra::UINotify& AddBadge(Node& parent, kivra::NotifyType kind) {
  auto& badge = AddBadgeDot(parent).Add<kivra::UINotify>();
  badge.notify = kind;
  return badge;
}

UIProgressBar& AddPercentBar(Node& parent, std::string name, Place place) {
  UIProgressBar& bar = AddFillBar(parent, std::move(name), place);
  bar.progressText = AddBarLabel(*bar.node, "0%");
  return bar;
}

UIProgress& AddProgress(Node& parent, std::string name, Place place) {
  UIProgressBar& bar = AddFillBar(parent, std::move(name), place);
  auto& progress = bar.node->Add<UIProgress>();
  progress.progressBar = bar;
  progress.progressText = AddBarLabel(*bar.node, "");
  return progress;
}

kivra::UISwitcher& MakeSwitcher(const Switch& looks, bool on) {
  Node& node = *looks.button.node;
  auto& target = node.Add<kivra::UISwitchNodeTarget>();
  target.on = looks.on;
  target.off = looks.off;
  // The state is given to the target and to the switcher below, so the node shown and the
  // switcher's own state agree from the start.
  target.SetOn(on);
  auto& switcher = node.Add<kivra::UISwitcher>(on);
  switcher.targets = {target};
  return switcher;
}

kivra::UITab& AddTabs(Node& parent, std::string name, const std::vector<std::string>& labels, Place place) {
  return AddNode(parent, std::move(name), place).AddWith<kivra::UITab>([&](kivra::UITab& tabs) {
    BuildTabs(tabs, labels);
  });
}

kivra::UIPages& AddPages(Node& parent, std::string name, const std::vector<std::string>& labels, Place place) {
  return AddNode(parent, std::move(name), place).AddWith<kivra::UIPages>([&](kivra::UIPages& pages) {
    BuildTabs(pages, labels);
    // BuildTabs must run first, since it creates this container. The mask cuts off panels that
    // slide beyond it.
    pages.contentContainer->Add<Mask>();
    pages.contentContainer->Add<HitArea>();
  });
}

}  // namespace kit
