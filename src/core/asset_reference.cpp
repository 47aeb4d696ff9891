/*
 * Resolves a key to an asset by trying templates, sprites, JSON files and audio clips in that
 * order, and keeps the task so that copies of a reference share one load.
 */
#include "core/asset_reference.h"

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/storage/resources.h"

namespace {

Task<std::any> Load(std::string key) {
  co_await NextFrame();
  if (Template::IsRegistered(key)) co_return Template::Named(key);
  if (const Sprite picture = Sprite::Find(key)) co_return picture;
  if (Resources::Find(key + ".json")) co_return Resources::ReadJson(key + ".json");
  if (const auto clip = Service<Audio>().FindClip(key)) co_return *clip;
  throw std::runtime_error(Format("There is no asset named \"{0}\"", key));
}

}  // namespace

Task<std::any> AssetReference::LoadAssetAsync() const {
  const bool usable = load->IsRunning() || (load->IsDone() && !load->HasFailed());
  if (!usable) *load = Load(key);
  return *load;
}

void AssetReference::Transfer(Archive& a) {
  a.Value(key);
  // A new reference gets its own task, so a load of the old key can't answer for the new one.
  if (a.IsReading()) *this = AssetReference(key);
}
