/*
 * Renders one frame of the scene in memory with a software renderer, and can write the result as a
 * PNG.
 */
#include "engine/render/screenshot.h"

#include <fstream>

#include "engine/render/scene_renderer.h"
#include "engine/render/sdl.h"

namespace engine::Screenshot {

Bitmap Capture(Pixels size) {
  Bitmap shot(size);
  // The surface shares the bitmap's memory, so whatever is drawn lands in the returned picture
  // without copying back.
  const auto surface = sdl::View(shot);
  const auto renderer = sdl::Require(SDL_CreateSoftwareRenderer(surface.get()), "a software renderer");
  SceneRenderer scene(renderer.get(), Painter::Mode::Still);
  SDL_RenderCopy(renderer.get(), scene.Render(size).Get(), nullptr, nullptr);
  // SDL may batch drawing commands; the flush carries them out before the pixels are returned.
  SDL_RenderFlush(renderer.get());
  return shot;
}

void Save(const std::filesystem::path& path, Pixels size) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // Flushing here lets a failed write, as well as a file that never opened, show in the check
  // below.
  file << Capture(size).EncodePng() << std::flush;
  if (!file) throw std::runtime_error(fmt::format("Cannot write the screenshot {}", path.string()));
}

}  // namespace engine::Screenshot
