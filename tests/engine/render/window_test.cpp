/*
 * Shows a frame through ShowInLetterbox on a small software surface and reads every pixel back.
 * Shown does the drawing for one letterbox and one blend mode; the test runs it for each pairing
 * and expects the frame's colour inside the letterbox and black outside.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Pixels kWindow{12, 8};

/// The window's surface, which held another picture, after a frame was shown in `letterbox`, its texture last set
/// to be copied with `blend`.
std::vector<SDL_Color> Shown(const PixelRect& letterbox, SDL_BlendMode blend) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindow.x, kWindow.y, 32, SDL_PIXELFORMAT_XRGB8888);
  // A colour that is neither the frame's nor black, so any pixel left uncovered is noticed. It
  // also exposes a frame that is blended: added to this, its red would be 210 and not 10.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Bitmap pixels(letterbox.Size());
  for (int y = 0; y < pixels.Size().y; ++y) {
    for (int x = 0; x < pixels.Size().x; ++x) pixels.Row(y)[x] = {.b = 30, .g = 20, .r = 10, .a = 255};
  }
  const Texture frame(renderer, pixels);
  // As the painter may leave it after saving a backdrop.
  SDL_SetTextureBlendMode(frame.Get(), blend);
  ShowInLetterbox(renderer, frame, letterbox, kWindow);
  // SDL may hold drawing commands back; until they are flushed, the surface can still contain the
  // old picture.
  SDL_RenderFlush(renderer);

  std::vector<SDL_Color> shown;
  for (int y = 0; y < kWindow.y; ++y) {
    for (int x = 0; x < kWindow.x; ++x) {
      // The pitch is in bytes and may include padding, so it is divided by the four bytes of a
      // pixel.
      const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
      SDL_Color color{};
      SDL_GetRGB(row[x], surface->format, &color.r, &color.g, &color.b);
      shown.push_back(color);
    }
  }
  // The renderer draws into the surface and goes before it.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return shown;
}

TEST(Window, AFrameInItsLetterboxCoversWhatWasShownAndTheBarsBesideItAreBlack) {
  // The whole window, bars at the sides, above and below, and all round.
  const PixelRect letterboxes[] = {{{0, 0}, kWindow}, {{3, 0}, {9, 8}}, {{0, 2}, {12, 6}}, {{1, 1}, {11, 7}}};
  for (const PixelRect& letterbox : letterboxes) {
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
      SCOPED_TRACE(testing::Message() << "letterbox " << letterbox.min.x << ", " << letterbox.min.y << " to "
                                      << letterbox.max.x << ", " << letterbox.max.y << ", blend " << blend);
      const std::vector<SDL_Color> shown = Shown(letterbox, blend);
      for (int y = 0; y < kWindow.y; ++y) {
        for (int x = 0; x < kWindow.x; ++x) {
          const bool inside =
              x >= letterbox.min.x && x < letterbox.max.x && y >= letterbox.min.y && y < letterbox.max.y;
          const SDL_Color expected = inside ? SDL_Color{10, 20, 30, 0} : SDL_Color{0, 0, 0, 0};
          // Shown lists the pixels row by row, so (x, y) is at y * 12 + x. Alpha is not compared,
          // as the surface's format has none.
          const SDL_Color got = shown[y * kWindow.x + x];
          ASSERT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b)
              << "at " << x << ", " << y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
