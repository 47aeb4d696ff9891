#pragma once

#include <any>

#include "core/asset_reference.h"

namespace kivra {

/// Holds an asset from the time it is first wanted.
class LazyAsset : public Object {
 public:
  AssetReference assetReference;

  /// Callers share the load that is in flight, and its error if it fails. A template is registered with the pools
  /// under the reference's key.
  Task<> LoadAssetAsync();

  /// Empty until it is loaded.
  const std::any& Origin() const { return origin; }
  /// An empty `T` when nothing is held, or something else is.
  template <class T>
  T AssetAs() const {
    const T* asset = std::any_cast<T>(&origin);
    return asset ? *asset : T{};
  }

 protected:
  std::any origin;

 private:
  Task<> Load();

  Task<> loading;
};

/// An asset that content gives either in place or by reference.
template <class T>
class FlexibleAsset : public LazyAsset {
 public:
  bool useReference = false;
  std::optional<T> directAsset;

  void UpdateOrigin() {
    if (!origin.has_value() && !useReference && directAsset) origin = *directAsset;
  }
  /// An empty `T` for a reference that is not loaded yet.
  T Get() {
    UpdateOrigin();
    return AssetAs<T>();
  }

  void Fields(Archive& a) {
    a("useReference", useReference)("directAsset", directAsset)("assetReference", assetReference);
  }
};

}  // namespace kivra
