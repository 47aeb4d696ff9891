#pragma once

#include <vector>

#include "core/singleton.h"
#include "game/shell/ads/natives.h"

struct NativeDetail {
  NATIVES type;
  Ref<Node> nativeObj;
};

/// Shows at most one of the native-advertisement slots.
class UIAdsManager final : public kivra::SingletonMono<UIAdsManager> {
 public:
  /// What `CheckActiveAds` gives for no slot.
  static constexpr int kNoSlot = -1;

  /// The slot last asked for.
  NATIVES currentNativeAd = NATIVES::NONE;
  /// Unscaled seconds from a request to the slot's appearance.
  float delayTime = 0.5f;
  std::vector<NativeDetail> nativeAds;

  /// A slot that is registered already keeps its node.
  void AddNativeToList(NATIVES idx, Ref<Node> native);
  void RemoveNativeFromList(NATIVES idx);

  /// Replaces the slot on show. Does nothing for a VIP, or for a slot that is not registered.
  void ShowNativeAds(NATIVES idx);
  /// Brings back what `CheckActiveAds` gave; nothing for `kNoSlot`.
  void ShowNativeAds(int idx) { ShowNativeAds(static_cast<NATIVES>(idx)); }
  /// Also calls off a slot that has yet to appear.
  void HideAllAds();
  int CheckActiveAds() const;

  /// What a dialog does with its advertisement: the area, if it has one, and the slot show unless the player is a VIP.
  void ShowInDialog(NATIVES idx, Ref<Node> adsContainer);

 private:
  Tween pendingSlot;
};
