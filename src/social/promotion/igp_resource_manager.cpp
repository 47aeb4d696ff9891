/*
 * Keeps promotion pictures as raw pixels in save records and downloads the ones that are missing.
 * A request first joins a running download of the same key, then tries the record, then the
 * network; the result is saved and given to everyone waiting. An entry in `textureCachings` exists
 * just while a download runs, and it is what makes later callers wait instead of starting their
 * own. Age is judged in `IsAvailableCached` alone, so a caller who wants stale pictures renewed
 * must ask it before loading.
 */
#include "social/promotion/igp_resource_manager.h"

#include "core/extensions/texture_2d_ext.h"
#include "engine/data/crypto.h"
#include "engine/render/sprite.h"
#include "engine/storage/save_store.h"
#include "engine/text/strings.h"
#include "social/promotion/promotion_links.h"

namespace kivra {
namespace {

TextureData ReadRecord(const std::string& storedKey) {
  return Archive::Read<TextureData>(Json::Parse(SaveStore::Load(storedKey)), {.source = storedKey});
}

/// Empty unless the record holds exactly the pixels that it claims.
Bitmap PixelsOf(const TextureData& data) {
  const auto inRange = [](int side) { return side > 0 && side <= Sprite::kLargestSide; };
  if (data.format != TextureData::kRgba32 || !inRange(data.width) || !inRange(data.height)) return {};
  const std::optional<std::string> rgba = Crypto::FromBase64(data.base64);
  // The sides were checked first, so no negative one reaches this unsigned product. A picture of 2
  // by 3 needs 4 * 2 * 3 = 24 bytes, and a record with 23 is refused.
  const std::size_t expected = std::size_t{4} * data.width * data.height;
  if (!rgba || rgba->size() != expected) return {};
  return Bitmap::FromRgba({data.width, data.height}, *rgba);
}

void DropDamaged(const std::string& storedKey, std::string_view problem) {
  Log::Warning("The stored picture {} is damaged and will be downloaded again: {}", storedKey, problem);
  SaveStore::Delete(storedKey);
}

}  // namespace

// Id "a/b" with kind "img" gives "img_a%2Fb", which `StoredKey` turns into "igp_img_a%2Fb".
std::string IGPResourceManager::CacheKey(const IGPGameInfo& game, std::string_view kind) {
  return fmt::format("{}_{}", kind, Strings::PercentEncode(game.Id));
}

bool IGPResourceManager::IsAvailableCached(const IGPGameInfo& game, std::string_view kind) {
  const std::string stored = StoredKey(CacheKey(game, kind));
  if (!SaveStore::Exists(stored)) return false;
  try {
    // Only the expiry is tested. A record with a good date but wrong pixels still counts as
    // available and is found out later by `TryReadFromFile`.
    if (ReadRecord(stored).expiredTime > Calendar::Now()) return true;
  } catch (const std::exception& error) {
    DropDamaged(stored, error.what());
    return false;
  }
  SaveStore::Delete(stored);
  return false;
}

Task<Bitmap> IGPResourceManager::LoadTextureAsync(std::shared_ptr<const IGPGameInfo> game, std::string kind) {
  const std::string key = CacheKey(*game, kind);
  if (const auto running = textureCachings->find(key); running != textureCachings->end()) {
    // The caller gets a task of its own, which `LoadTextureFromCached` resolves when the running
    // download ends.
    return running->second.emplace_back().GetTask();
  }
  return LoadTextureFromCached(key, kind == kImage ? game->ImageUrl : game->IconUrl);
}

Task<Bitmap> IGPResourceManager::LoadTextureFromCached(std::string key, std::string address) {
  if (Bitmap stored; TryReadFromFile(key, stored)) co_return stored;
  if (!PromotionLinks::IsWebAddress(address)) co_return Bitmap();

  (*textureCachings)[key];
  Bitmap texture;
  try {
    texture = co_await Texture2DExt::CreateFromURL(address);
    // `texture` is already set at this point, so a failure to save costs only the record and the
    // picture is still returned.
    if (!texture.IsEmpty()) SaveToFile(key, texture);
  } catch (const std::exception& error) {
    Log::Warning("The picture {} is not kept: {}", key, error.what());
  }
  // Whatever happened, nobody is left waiting.
  const auto waiters = textureCachings->extract(key);
  // The entry left the map before anyone is resolved, so a waiter that asks again at once does not
  // join a finished download or change the list being walked.
  if (waiters) {
    for (const TaskSource<Bitmap>& waiter : waiters.mapped()) waiter.Resolve(texture);
  }
  co_return texture;
}

void IGPResourceManager::SaveToFile(const std::string& key, const Bitmap& texture) {
  const Pixels size = texture.Size();
  // `format` keeps its default, the one value that `PixelsOf` accepts.
  const TextureData data{.base64 = Crypto::ToBase64(texture.ToRgba()),
                         .expiredTime = Calendar::Now().AddDays(kKeepDays),
                         .width = size.x,
                         .height = size.y};
  SaveStore::Save(StoredKey(key), Archive::Write(data).Dump());
}

bool IGPResourceManager::TryReadFromFile(const std::string& key, Bitmap& texture) {
  texture = {};
  const std::string stored = StoredKey(key);
  if (!SaveStore::Exists(stored)) return false;
  try {
    texture = PixelsOf(ReadRecord(stored));
    if (!texture.IsEmpty()) return true;
    DropDamaged(stored, "its pixels do not match its size and format");
  } catch (const std::exception& error) {
    DropDamaged(stored, error.what());
  }
  return false;
}

}  // namespace kivra
