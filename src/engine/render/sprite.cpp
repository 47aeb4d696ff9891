/*
 * A sprite shares a source that either owns its artwork or merely names a path. Load returns the
 * owned artwork, or looks the id up in the application's library and reads the file on first need.
 * Size and pixel queries go through Load, so the first of them may read a file.
 */
#include "engine/render/sprite.h"

#include <optional>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/data/archive.h"
#include "engine/render/artwork.h"
#include "engine/render/fingerprint.h"
#include "engine/storage/resources.h"

namespace engine {
namespace {

/// What resources have been read, by sprite id. Null stands for one that is missing or broken.
AppLocal<std::unordered_map<std::uint64_t, std::unique_ptr<const Artwork>>> library;
AppLocal<std::uint64_t> madeCount;

// The order settles which file wins: an .svg is found before a .png of the same name. A path that
// already ends in the extension being tried is used as it is.
std::optional<std::string> FileOf(std::string_view path) {
  for (const char* extension : {".svg", ".png", ".jpg"}) {
    const std::string file = std::string(path) + (path.ends_with(extension) ? "" : extension);
    if (Resources::Find(file)) return file;
  }
  return std::nullopt;
}

std::unique_ptr<const Artwork> Read(const std::string& path) {
  const std::optional<std::string> file = FileOf(path);
  if (!file) {
    Log::Error("There is no picture \"{}\" (.svg, .png or .jpg) among the assets", path);
    return nullptr;
  }
  std::string content = Resources::ReadText(*file);
  auto artwork = file->ends_with(".svg") ? Artwork::FromSvg(std::move(content))
                                         : Artwork::FromEncoded(std::move(content), Sprite::kLargestSide);
  if (!artwork) Log::Error("The picture \"{}\" is damaged, too large or states no size", *file);
  return artwork;
}

// Rounds up so that a fractional size loses no edge: 10.2 units get 11 pixels. Null artwork gives
// an empty bitmap.
Bitmap AtNativeSize(const Artwork* artwork) {
  return artwork ? artwork->Rasterise(Pixels(glm::ceil(artwork->Size()))) : Bitmap();
}

}  // namespace

struct Sprite::Source {
  std::uint64_t id;
  std::string path;
  /// Null where the application's library holds the picture.
  std::unique_ptr<const Artwork> artwork;
};

// Existence is not checked here, so a sprite naming a missing picture still converts to true; only
// an empty path leaves it empty.
Sprite::Sprite(std::string_view path) {
  if (!path.empty()) source = std::make_shared<Source>(Fingerprint().With(path).Value(), std::string(path));
}

Sprite Sprite::Holding(std::unique_ptr<const Artwork> artwork) {
  Sprite sprite;
  // Counts up before use, so a counter at zero gives 1 and leaves 0 to the empty sprite. Each call
  // takes a new id, so decoding the same bytes twice gives unequal sprites.
  if (artwork) sprite.source = std::make_shared<Source>(++*madeCount, "", std::move(artwork));
  return sprite;
}

Sprite Sprite::Find(std::string_view path) { return FileOf(path) ? Sprite(path) : Sprite(); }

Sprite Sprite::FindOwned(std::string_view path) {
  // Tested before Read so that a resource that is merely absent logs no error; a damaged one still
  // does.
  if (!FileOf(path)) return {};
  std::unique_ptr<const Artwork> artwork = Read(std::string(path));
  if (!artwork) return {};
  Sprite sprite;
  // Named as the library would name it, so that it shares its textures with `Sprite(path)`.
  sprite.source = std::make_shared<Source>(Fingerprint().With(path).Value(), std::string(path), std::move(artwork));
  return sprite;
}

Sprite Sprite::Decode(std::string_view bytes) { return FromBitmap(Bitmap::Decode(bytes, kLargestSide)); }

Sprite Sprite::FromBitmap(Bitmap bitmap) { return Holding(Artwork::FromBitmap(std::move(bitmap))); }

Sprite Sprite::FromRgba(Pixels size, std::string_view rgba) {
  // The sides are checked first because a negative one would wrap round in the unsigned product
  // below. A picture of 2 by 3 pixels needs exactly 24 bytes.
  if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargestSide) return {};
  if (rgba.size() != sizeof(Pixel) * size.x * size.y) return {};
  return FromBitmap(Bitmap::FromRgba(size, rgba));
}

Sprite Sprite::FromSvg(std::string markup) { return Holding(Artwork::FromSvg(std::move(markup))); }

std::string Sprite::Path() const { return source ? source->path : ""; }

Vec2 Sprite::NativeSize() const {
  const Artwork* artwork = Load();
  return artwork ? artwork->Size() : Vec2(0);
}

std::string Sprite::ToRgba() const { return AtNativeSize(Load()).ToRgba(); }

std::string Sprite::EncodePng() const { return AtNativeSize(Load()).EncodePng(); }

void Sprite::Transfer(Archive& archive) {
  // A sprite made from bytes or markup has an empty path, so its picture is not stored and reads
  // back as an empty sprite.
  std::string path = Path();
  archive.Value(path);
  if (archive.IsReading()) *this = Sprite(path);
}

std::uint64_t Sprite::Id() const { return source ? source->id : 0; }

const Artwork* Sprite::Load() const {
  if (!source) return nullptr;
  if (source->artwork) return source->artwork.get();
  // The new entry starts as null and stays so if Read fails, which keeps later calls from reading
  // and logging again. The artwork is held by pointer, so its address survives when the map grows.
  const auto [entry, isNew] = library->try_emplace(source->id);
  if (isNew) entry->second = Read(source->path);
  return entry->second.get();
}

std::size_t Sprite::LibrarySize() { return library->size(); }

}  // namespace engine
