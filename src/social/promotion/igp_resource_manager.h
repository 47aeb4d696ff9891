#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "social/promotion/igp_game_info.h"

namespace kivra {

/// The stored form of one picture: its raw pixels.
struct TextureData {
  /// The only format written: four bytes a pixel, red first.
  static constexpr int kRgba32 = 4;

  std::string base64;
  /// By the device's clock.
  DateTime expiredTime;
  int width = 0;
  int height = 0;
  int format = kRgba32;

  void Fields(Archive& a) {
    a("base64", base64)("expiredTime", expiredTime)("width", width)("height", height)("format", format);
  }
};

/// The pictures of promoted games, kept for a week in save records "igp_" + kind + "_" + the game's id. One download
/// serves everybody who asks for a picture while it runs.
class IGPResourceManager {
 public:
  static constexpr std::string_view kImage = "img";
  static constexpr std::string_view kIcon = "ic";
  static constexpr int kKeepDays = 7;

  /// Whether a stored picture of that kind is still fresh. A stale one is deleted.
  static bool IsAvailableCached(const IGPGameInfo& game, std::string_view kind);
  /// The stored picture whatever its age, or else a download. Empty when neither gives one.
  static Task<Bitmap> LoadTextureAsync(std::shared_ptr<const IGPGameInfo> game, std::string kind);

  /// "img_" or "ic_" + the id, escaped so that it cannot name another record or leave the save folder.
  static std::string CacheKey(const IGPGameInfo& game, std::string_view kind);
  static constexpr std::string_view kStoredPrefix = "igp_";
  static std::string StoredKey(std::string_view cacheKey) { return std::string(kStoredPrefix).append(cacheKey); }

  static Task<Bitmap> LoadTextureFromCached(std::string key, std::string address);
  static void SaveToFile(const std::string& key, const Bitmap& texture);
  /// False when there is no usable record. A damaged one is deleted, so that the picture is downloaded again.
  static bool TryReadFromFile(const std::string& key, Bitmap& texture);

 private:
  /// By cache key, while its download runs.
  inline static AppLocal<std::map<std::string, std::vector<TaskSource<Bitmap>>>> textureCachings;
};

}  // namespace kivra
