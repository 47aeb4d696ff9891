#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/prelude.h"

/// Names an asset that is loaded when it is first wanted: a registered `Template`, or else a `Sprite`, a `Json` file or
/// an `AudioClip`. Content stores it as its bare key. Copies share the load.
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key(std::move(key)) {}

  const std::string& RuntimeKey() const { return key; }

  /// Ends in the next frame, or fails when the key names nothing. Later requests share the first, unless it failed.
  Task<std::any> LoadAssetAsync() const;

  void Transfer(Archive& a);

 private:
  std::string key;
  std::shared_ptr<Task<std::any>> load = std::make_shared<Task<std::any>>();
};

namespace AssetReferenceExt {

/// At once when the asset is loaded already. An asset that is no `T` gives an empty one.
template <class T = Template>
Task<T> GetOrLoadAsync(AssetReference assetReference) {
  const std::any asset = co_await assetReference.LoadAssetAsync();
  const T* typed = std::any_cast<T>(&asset);
  co_return typed ? *typed : T{};
}

}  // namespace AssetReferenceExt
