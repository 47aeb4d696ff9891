#include "ui/rewards/reward_picture.h"

namespace kivra {

void RewardPicture::ShowPicture(const Template& prefab, const Sprite& sprite) {
  if (prefabContainer && prefab) {
    if (icon) icon->node->SetActive(false);
    // A row is bound again at every refresh of its list: a hidden instance kept for each would stay for the row's life.
    if (uiPrefab) uiPrefab->Destroy();
    prefabContainer->SetActive(true);
    uiPrefab = prefab.Instantiate(prefabContainer).SetLocalPosition(Vec2(0)).SetScale(1);
  } else if (icon && sprite) {
    if (prefabContainer) prefabContainer->SetActive(false);
    icon->node->SetActive(true);
    icon->sprite = sprite;
  }
}

}  // namespace kivra
