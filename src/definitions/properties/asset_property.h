#pragma once

#include "definitions/properties/column.h"
#include "definitions/properties/lazy_asset.h"
#include "definitions/records.h"

namespace kivra {

enum class AssetType { Sprite, Template, AudioClip };

/// A property that names an asset to load on demand.
struct AssetReferenceDefinition : BaseData, LabelledColumn {
  AssetType type = AssetType::Sprite;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

/// An item's value of one asset property.
struct AssetReferenceDetail : LazyAsset {
  int id = 0;
  std::string name;
  AssetType type = AssetType::Sprite;

  AssetReferenceDetail() = default;
  explicit AssetReferenceDetail(const AssetReferenceDefinition& definition);

  template <class T>
  Task<T> GetOrLoadAsync() {
    co_await LoadAssetAsync();
    co_return AssetAs<T>();
  }

  void Fields(Archive& a);
};

}  // namespace kivra
