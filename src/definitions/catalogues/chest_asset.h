/*
 * Describes chests as bundles of currency and item rewards, which a layer can replace as a whole
 * for the chests that allow it.
 */
#pragma once

#include "core/singleton.h"
#include "definitions/layers/layered_content.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

struct ChestLayer;

struct ChestContent {
  Records<CurrencyReward> currencies;
  Records<ItemReward> items;

  /// Shares no reward with this one.
  ChestContent Clone() const;
  void Fields(Archive& a);
};

struct ChestDetail : BaseData {
  std::string displayName;
  Sprite icon;
  Sprite keyIcon;
  ChestContent content;
  // While false, GetChestLayer returns null even when a layer lists this chest, so its own
  // `content` stands.
  bool layerEnabled = false;
  std::string trackingId;

  ChestDetail() = default;
  // The name doubles as the first display name; after that the two are separate strings.
  explicit ChestDetail(const std::string& name) : BaseData(name), displayName(name) {}

  void Fields(Archive& a) override;
};

class ChestAsset : public SingletonScriptObject<ChestAsset>, public LayeredContent {
 public:
  Records<ChestDetail> chests;

  std::shared_ptr<ChestDetail> Find(int id) const;
  /// What the chest gives now: the active layer's override, or else its own content.
  const ChestContent& GetActualChestContent(const ChestDetail& chestDetail) const;
  // Null when there is no layer or when it has no entry for the chest.
  std::shared_ptr<ChestLayer> GetChestLayer(const std::shared_ptr<LayerDetail>& layer,
                                            const ChestDetail& chestDetail) const;

  void Fields(Archive& a);
};

}  // namespace kivra
