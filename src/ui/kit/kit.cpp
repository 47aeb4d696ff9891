#include "ui/kit/kit.h"

#include "engine/widgets/localized_text.h"

namespace kit {
namespace {

Text& AddText(Node& parent, std::string name, std::string content, Place place, float size, Font font) {
  Node& node = AddNode(parent, std::move(name), place);
  Text& text = node.Add<Text>(content, size, font);
  if (content.starts_with("TXT_")) node.Add<LocalizedText>(std::move(content));
  return text;
}

}  // namespace

Node& AddNode(Node& parent, std::string name, Place place) {
  return parent.AddChild(std::move(name)).SetAnchor(place.anchor).SetPosition(place.position).SetSize(place.size);
}

Node& AddPixelSpace(Node& parent, std::string name, float pixelsPerUnit) {
  return parent.AddChild(std::move(name)).SetScale(1 / pixelsPerUnit);
}

Sprite Art(std::string_view name) { return Sprite(Format("art/kit/{}", name)); }

Image& AddImage(Node& parent, std::string name, Sprite sprite, Place place, Color tint) {
  return AddNode(parent, std::move(name), place).Add<Image>(std::move(sprite), tint);
}

Image& AddIcon(Node& parent, std::string name, Sprite sprite, Place place, Color tint) {
  Image& icon = AddImage(parent, std::move(name), std::move(sprite), place, tint);
  icon.preserveAspect = true;
  return icon;
}

Image& AddStage(Node& parent) { return parent.AddChild("Stage").Stretch().Add<Image>(Art("stage")); }

Image& AddDimmer(Node& parent, float alpha) {
  Image& dimmer = parent.AddChild("Dimmer").Stretch().Add<Image>(Sprite(), kNight.WithAlpha(alpha));
  dimmer.raycastTarget = true;
  return dimmer;
}

Node& AddPanel(Node& parent, std::string name, Place place) {
  return *AddImage(parent, std::move(name), Art("panel"), place).node;
}

Node& AddCard(Node& parent, std::string name, Place place) {
  return *AddImage(parent, std::move(name), Art("card"), place).node;
}

Node& AddWell(Node& parent, std::string name, Place place) {
  return *AddImage(parent, std::move(name), Art("well"), place).node;
}

Text& AddTitle(Node& parent, std::string text, Place place, float size) {
  Text& title = AddText(parent, "Title", std::move(text), place, size, Font::Title);
  title.gradient = {kGoldLight, kGold};
  title.shadow = {{0, -size * 0.07f}, kGoldShadow};
  title.lineSpacing = 1.05f;
  return title;
}

Text& AddNumber(Node& parent, std::string text, Place place, float size) {
  Text& number = AddText(parent, "Number", std::move(text), place, size, Font::Title);
  number.color = kGoldLight;
  number.wrap = false;
  return number;
}

Text& AddHeading(Node& parent, std::string text, Place place, float size) {
  return AddText(parent, "Heading", std::move(text), place, size, Font::Title);
}

Text& AddBody(Node& parent, std::string text, Place place, float size) {
  return AddText(parent, "Body", std::move(text), place, size, Font::Body);
}

Text& AddQuiet(Node& parent, std::string text, Place place, float size) {
  Text& quiet = AddText(parent, "Quiet", std::move(text), place, size, Font::Body);
  quiet.color = kQuiet;
  return quiet;
}

Text& AlignLeft(Text& text) {
  text.align = HorizontalAlign::Left;
  return text;
}

Text& AlignRight(Text& text) {
  text.align = HorizontalAlign::Right;
  return text;
}

Dialog MakeDialog(Node& root, std::string title, Vec2 size, Vec2 position) {
  Popup& popup = root.GetOrAdd<Popup>();
  popup.backdrop = AddDimmer(root).node;
  Node& panel = AddPanel(root, "Panel", {position, size});
  panel.Get<Image>()->raycastTarget = true;
  popup.content = panel;
  return {popup, panel, AddTitle(panel, std::move(title), {{0, -98}, {size.x - 200, 100}, Anchor::kTop}, 76)};
}

Button& AddCloseButton(Node& panel) {
  return AddRoundButton(panel, "Close", Art("glyph_close"), {{-26, -26}, Vec2(100), Anchor::kTopRight});
}

}  // namespace kit
