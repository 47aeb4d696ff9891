#pragma once

#include <filesystem>

#include "engine/render/bitmap.h"

/// Draws the scene as it stands. Needs no window or display.
namespace engine::Screenshot {

Bitmap Capture(Pixels size = Screen::kFirstWindowSize);
/// Writes a PNG, making its folder if need be. Throws when it cannot.
void Save(const std::filesystem::path& path, Pixels size = Screen::kFirstWindowSize);

}  // namespace engine::Screenshot
