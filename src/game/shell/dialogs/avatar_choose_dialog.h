#pragma once

#include <vector>

#include "engine/render/image.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "ui/base_popup.h"

/// Lets the player pick an avatar, and says which through `GameEvent::onChooseAvatar`.
class AvatarChooseDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "AvatarChooseDialog";

  /// In the order of the avatars' indices.
  std::vector<Ref<Image>> avatarList;
  Ref<Node> adsContainer;

  static Ref<AvatarChooseDialog> Show();

  void OnChooseAvatar(Ref<Image> img);
  /// Brings back the advertisement that was showing before.
  void Close();
  void ShowNative();

 private:
  void OnShow() override;

  int prevAdsIndex = UIAdsManager::kNoSlot;
};
