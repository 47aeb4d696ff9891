/*
 * Provides two pieces for screens over the stage: a pulsing hint and an advertisement area, both
 * placed by their height alone.
 */
#include "game/rounds/scene/screen_parts.h"

#include "ads/widgets/immersive_ad.h"
#include "ui/kit/effects.h"

namespace rounds_scene {

Text& AddTapHint(Node& parent, float y) {
  Text& hint = kit::AddHeading(parent, "TAP TO CONTINUE", {{0, y}, {700, 70}}, 50);
  hint.color = kit::kIce;
  kit::Pulse(*hint.node);
  return hint;
}

kivra::ads::ImmersiveAd& AddScreenAd(Node& parent, float y) {
  // Fully transparent and without a sprite, yet it takes taps over its 760 by 150 area.
  Image& area = kit::AddImage(parent, "ImmersiveAd", {}, {{0, y}, {760, 150}}, Color::White().WithAlpha(0));
  area.raycastTarget = true;
  area.node->tag = "Ads";
  return area.node->Add<kivra::ads::ImmersiveAd>();
}

}  // namespace rounds_scene
