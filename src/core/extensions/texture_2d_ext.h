#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace kivra {

/// A view of the scene that is drawn off the screen.
struct RenderTexture {
  Pixels size{0};
};

/// Pictures from the network, from files and from the scene. A file name begins with "/": "/cache/pic.png".
namespace Texture2DExt {

/// Empty after any failure, and for anything but a PNG or JPEG picture.
Task<Bitmap> CreateFromURL(std::string url);

// These throw `StorageError`.
/// As a PNG under the data folder.
void WriteToFile(const Bitmap& texture, std::string_view filename);
/// As a PNG among the assets.
void SaveToAsset(const Bitmap& texture, std::string_view filename);
/// From the data folder.
Bitmap CreateFromFile(std::string_view filename);

Bitmap ToTexture(RenderTexture renderTexture);
Sprite CreateSprite(const Bitmap& texture);

}  // namespace Texture2DExt
}  // namespace kivra
