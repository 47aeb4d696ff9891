/*
 * Brings pictures in from the network, the data folder or the scene, writes them out as PNG files,
 * and makes sprites of them. Pictures from outside are decoded under the sprite's limit on the
 * side length. File names are joined to their folder by one helper.
 */
#include "core/extensions/texture_2d_ext.h"

#include "engine/net/http.h"
#include "engine/render/screenshot.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"

namespace kivra::Texture2DExt {
namespace {

std::filesystem::path Under(const std::filesystem::path& folder, std::string_view filename) {
  // Joining a path that starts with "/" would replace the folder, so the root is taken off first:
  // "/cache/pic.png" becomes "cache/pic.png".
  return folder / std::filesystem::path(filename).relative_path();
}

}  // namespace

Task<Bitmap> CreateFromURL(std::string url) {
  const HttpResponse response = co_await Http::Get(std::move(url));
  co_return response.Succeeded() ? Bitmap::Decode(response.body, Sprite::kLargestSide) : Bitmap();
}

void WriteToFile(const Bitmap& texture, std::string_view filename) {
  DataFolder::Write(Under(DataFolder::Path(), filename), texture.EncodePng());
}

void SaveToAsset(const Bitmap& texture, std::string_view filename) {
  Files::WriteAtomically(Under(Resources::ProgramFolder() / "assets", filename), texture.EncodePng());
}

Bitmap CreateFromFile(std::string_view filename) {
  return Bitmap::Decode(DataFolder::Read(Under(DataFolder::Path(), filename)), Sprite::kLargestSide);
}

Bitmap ToTexture(RenderTexture renderTexture) { return Screenshot::Capture(renderTexture.size); }

Sprite CreateSprite(const Bitmap& texture) { return Sprite::FromRgba(texture.Size(), texture.ToRgba()); }

}  // namespace kivra::Texture2DExt
