#include "core/asset_reference.h"

#include "engine/render/sprite.h"

namespace {

Task<std::any> Load(std::string key) {
  co_await NextFrame();
  if (Template::IsRegistered(key)) co_return Template::Named(key);
  if (const Sprite picture = Sprite::Find(key)) co_return picture;
  throw std::runtime_error(Format("There is no template or picture named \"{0}\"", key));
}

}  // namespace

Task<std::any> AssetReference::LoadAssetAsync() const {
  const bool usable = load->IsRunning() || (load->IsDone() && !load->HasFailed());
  if (!usable) *load = Load(key);
  return *load;
}

void AssetReference::Transfer(Archive& a) {
  a.Value(key);
  if (a.IsReading()) *this = AssetReference(key);
}
