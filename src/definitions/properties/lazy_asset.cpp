/*
 * Loads a referenced asset once and keeps it.
 */
#include "definitions/properties/lazy_asset.h"

#include "core/pools/pool_system.h"

namespace kivra {

Task<> LazyAsset::LoadAssetAsync() {
  if (origin.has_value()) co_return;
  // After a failed load `origin` is still empty, so the next call starts a new load.
  if (!loading.IsRunning()) loading = Load();
  co_await loading;
}

Task<> LazyAsset::Load() {
  origin = co_await assetReference.LoadAssetAsync();
  if (const auto recipe = AssetAs<Template>()) PoolSystem::SetObject(assetReference.RuntimeKey(), recipe);
}

}  // namespace kivra
