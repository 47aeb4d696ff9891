/*
 * Builds pieces that scenes share: an advertisement slot, a round avatar and a version label. Each
 * function adds its nodes under the given parent, and the first two return what the caller goes on
 * to use.
 */
#include "game/shell/scene/shell_parts.h"

#include "ads/widgets/ui_native_ads.h"
#include "game/shell/data/avatar.h"
#include "game/shell/menu/menu_labels.h"
#include "ui/base_toast.h"

using namespace kit;

Node& AddNativeAd(Node& parent, std::string name, Place place) {
  using namespace kivra::ads;
  Node& slot = AddNode(parent, std::move(name), place).SetActive(false);
  slot.tag = "Ads";
  slot.Add<kivra::KeptClearOfToasts>();
  Image& background = slot.AddChild("Background").Stretch().SetActive(false).Add<Image>(Art("well"));
  background.raycastTarget = true;
  // The background is what takes the taps, so it needs the slot's tag as well.
  background.node->tag = slot.tag;

  auto& ad = slot.Add<UINativeAds>();
  // Height alone decides: 124 is below 420 and gives SMALL, while 420 itself gives MEDIUM.
  ad.adsType = place.size.y < kBigNativePlace.size.y ? NativeAdsType::SMALL : NativeAdsType::MEDIUM;
  ad.background = background.node;
  ad.content = slot.AddChild("Content").Stretch();
  ad.textColor = kIce;
  ad.actionColor = Color::White();
  return slot;
}

// Sizes scale with the diameter: at 216 the back is about 197 across and the face about 199.
Image& AddAvatar(Node& parent, std::string name, int avatarIdx, Vec2 position, float diameter) {
  Node& rim = *AddImage(parent, std::move(name), Art("circle"), {position, Vec2(diameter)}, kIce).node;
  Node& back = *AddImage(rim, "Back", Art("circle"), {{}, Vec2(diameter * 0.91f)}, kPanel).node;
  return AddIcon(back, "Face", Avatar::IconOf(avatarIdx), {{}, Vec2(diameter * 0.92f)});
}

void AddVersion(Node& parent, float height) {
  Text& version = AddQuiet(parent, "", {{0, height}, {600, 44}, Anchor::kBottom}, 30);
  version.color.a = 0.6f;
  version.node->Add<VersionTxtUI>();
}
