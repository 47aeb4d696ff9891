#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"

namespace kivra {

/// The picture of a reward or an unlock: an instance of its template if it has one, or else its icon.
class RewardPicture {
 public:
  /// Both are optional.
  Ref<Image> icon;
  Ref<Node> prefabContainer;

  /// The instance made last; each new one takes the place of the one before.
  Ref<Node> UIPrefab() const { return uiPrefab; }

 protected:
  /// With neither it leaves the picture as it is.
  void ShowPicture(const Template& prefab, const Sprite& sprite);

 private:
  Ref<Node> uiPrefab;
};

}  // namespace kivra
