#include "engine/render/mask.h"
#include "engine/widgets/layout_groups.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_input.h"
#include "ui/kit/kit.h"

namespace kit {
namespace {

/// The darker edge under a button's face.
constexpr float kLip = 12;

struct ToneLook {
  std::string_view art;
  Color ink;
};

ToneLook LookOf(Tone tone) {
  switch (tone) {
    case Tone::Mint: return {"button_mint", Color::Hex(0x06351D)};
    case Tone::Blue: return {"button_blue", Color::White()};
    case Tone::Violet: return {"button_violet", Color::White()};
    case Tone::Gold: return {"button_gold", Color::Hex(0x4A2803)};
    case Tone::Dark: break;
  }
  return {"button_dark", kIce};
}

/// An unseen graphic that only takes taps.
Node& AddTouchArea(Node& parent) {
  Image& area = parent.AddChild("Touch").Stretch().Add<Image>(Sprite(), Color::Clear());
  area.raycastTarget = true;
  return *area.node;
}

Node& AddSwitchLook(Node& parent, bool on) {
  const float side = on ? 1 : -1;
  Node& look =
      *AddImage(parent, on ? "On" : "Off", Art("capsule"), {{}, {190, 88}}, on ? Color::Hex(0x4A86F5) : kWell).node;
  look.Get<Image>()->sliceScale = 88.f / 60;
  AddImage(look, "Knob", Art("ball_white"), {{side * 51, 0}, Vec2(72)}, on ? Color::White() : Color::Hex(0x9A9ED0));
  AddHeading(look, on ? "ON" : "OFF", {{side * -36, 0}, {86, 50}}, 34).color = on ? Color::White() : kQuiet;
  return look;
}

}  // namespace

Button& AddButton(Node& parent, std::string name, ButtonFace face, Place place) {
  const ToneLook look = LookOf(face.tone);
  Image& plate = AddImage(parent, std::move(name), Art(look.art), place);
  plate.raycastTarget = true;
  plate.sliceScale = std::min(place.size.y / 120, 1.f);
  Node& node = *plate.node;

  const bool captioned = !face.caption.empty();
  const float faceHeight = place.size.y - kLip;
  const float iconSide = face.icon ? std::min(faceHeight * 0.56f, 80.f) : 0;
  const float margin = std::min(place.size.x * 0.08f, 36.f);
  // A wide button keeps its label in the middle; a narrow one needs the room beside the icon.
  const float shift = place.size.x < 520 ? iconSide / 2 + 4 * (iconSide > 0) : 0;
  const float width = place.size.x - 2 * margin - 2 * (iconSide - shift) - 16 * (iconSide > 0);
  const float size = std::min(faceHeight * (captioned ? 0.42f : 0.46f), 62.f);

  Text& label = AddHeading(node, std::move(face.label),
                           {{shift, kLip / 2 + (captioned ? faceHeight * 0.16f : 0)}, {width, size * 1.2f}}, size);
  label.node->name = "Label";
  label.color = look.ink;
  label.wrap = false;
  if (captioned) {
    Text& caption = AddBody(node, std::move(face.caption), {{shift, kLip / 2 - faceHeight * 0.23f}, {width, 40}}, 31);
    caption.node->name = "Caption";
    caption.color = look.ink;
    caption.wrap = false;
  }
  if (face.icon) {
    const Color tint = face.icon.Path().find("glyph_") != std::string::npos ? look.ink : Color::White();
    AddIcon(node, "Icon", face.icon, {{margin + iconSide / 2, kLip / 2}, Vec2(iconSide), Anchor::kLeft}, tint);
  }
  return node.Add<Button>();
}

Text& LabelOf(const Button& button) { return *button.node->Find("Label")->Get<Text>(); }

Button& AddRoundButton(Node& parent, std::string name, Sprite glyph, Place place) {
  Node& node = *AddImage(parent, std::move(name), Art("button_round"), place).node;
  AddIcon(node, "Icon", std::move(glyph), {{}, place.size * 0.6f}, kIce);
  return MakeButton(node);
}

Button& MakeButton(Node& node) {
  AddTouchArea(node).SetSizeDelta(glm::max(Vec2(kSmallestTouchTarget) - node.Size(), Vec2(0)));
  return node.Add<Button>();
}

Text& AddCounter(Node& parent, std::string name, Sprite icon, Place place) {
  const float height = place.size.y;
  Image& capsule = AddImage(parent, std::move(name), Art("pill"), place);
  capsule.sliceScale = height / 104;
  AddIcon(*capsule.node, "Icon", std::move(icon), {{height / 2 + 2, 0}, Vec2(height * 0.72f), Anchor::kLeft});
  const Place rest{{height * 0.35f, 0}, {place.size.x - height * 1.35f, height * 0.7f}};
  return AlignLeft(AddNumber(*capsule.node, "0", rest, height * 0.52f));
}

ProgressBar& AddProgressBar(Node& parent, std::string name, Place place) {
  constexpr float kRimWidth = 6;
  Image& track = AddImage(parent, std::move(name), Art("bar_track"), place);
  track.sliceScale = place.size.y / 48;
  Image& fill =
      track.node->AddChild("Inside").Stretch(Vec2(kRimWidth)).AddChild("Fill").Stretch().Add<Image>(Art("bar_fill"));
  fill.sliceScale = (place.size.y - 2 * kRimWidth) / 36;
  return track.node->AddWith<ProgressBar>([&](ProgressBar& bar) { bar.bar = fill.node; });
}

TextInput& AddTextInput(Node& parent, std::string name, std::string placeholder, Place place) {
  Node& well = AddWell(parent, std::move(name), place);
  well.Get<Image>()->raycastTarget = true;
  const Place line{{}, place.size - Vec2(68, 30)};
  Text& hint = AlignLeft(AddQuiet(well, std::move(placeholder), line, 40));
  hint.color = kQuiet.WithAlpha(0.6f);
  Text& label = AlignLeft(AddBody(well, "", line, 44));
  label.richText = label.wrap = label.shrinkToFit = false;
  Image& caret = AddImage(*label.node, "Caret", Sprite(), {{}, {4, 54}}, kGoldLight);
  return well.AddWith<TextInput>([&](TextInput& input) {
    input.label = label;
    input.placeholder = hint.node;
    input.caret = caret.node;
  });
}

ScrollView& AddScrollColumn(Node& parent, std::string name, Place place, float spacing) {
  Node& viewport = AddNode(parent, std::move(name), place);
  viewport.Add<Image>(Sprite(), Color::Clear()).raycastTarget = true;
  viewport.Add<Mask>();
  Node& content = viewport.AddChild("Content").SetAnchors(Anchor::kTopLeft, Anchor::kTopRight).SetPivot(Anchor::kTop);
  content.Add<ColumnLayout>(spacing).alignment = Anchor::kTop;
  content.Add<SizeFitter>().vertical = SizeFitter::Fit::PreferredSize;
  return viewport.AddWith<ScrollView>([&](ScrollView& scroll) { scroll.content = content; });
}

Switch AddSwitch(Node& parent, std::string name, Vec2 position) {
  Node& node = AddNode(parent, std::move(name), {position, {190, kSmallestTouchTarget}});
  Node& on = AddSwitchLook(node, true);
  Node& off = AddSwitchLook(node, false).SetActive(false);
  return {MakeButton(node), on, off};
}

}  // namespace kit
