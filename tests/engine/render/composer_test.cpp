/*
 * Draws the same stretched, tinted copies through Composer and through blitter::CopyTransformed,
 * and demands the same colours at every pixel. One composer and one streaming texture serve both
 * frames, so the second is drawn by a composer that has already handled this picture, while the
 * expected bitmap starts afresh from the background each time.
 */
#include "engine/render/composer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// Texel `x`, `y` of a picture whose halves differ, so that a wrong half or a wrong size shows.
Pixel Texel(int x, int y) {
  // With x up to 5 and y up to 3 the largest values are 200, 90, 255 and 180, so nothing overflows
  // a byte. Texel (4, 2) is {160, 60, 255, 160}; alpha varies by row, so blending is tested too.
  return {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(30 * y),
          static_cast<std::uint8_t>(x < 3 ? 0 : 255), static_cast<std::uint8_t>(120 + 20 * y)};
}

TEST(Composer, AStretchedPictureShowsItsOwnPartAtItsOwnSizeWhereverItLands) {
  constexpr Pixels kSize{64, 32};
  Bitmap pixels({6, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) pixels.Row(y)[x] = Texel(x, y);
  }
  const Texture picture = Texture::InMemory(pixels, /*opaque=*/false);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize.x, kSize.y, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const Texture frame = Texture::Streaming(renderer, kSize, /*opaque=*/true);
  Composer composer(renderer, /*drawsBetweenPixels=*/false);
  constexpr Pixel kBackground{10, 20, 30, 255};

  // The left half twice at one size and once at another, the right half at the first size; then all of it a pixel
  // on, and one copy gone.
  struct Copy {
    SDL_Rect from, to;
  };
  // Three texels spread over seven pixels and four over nine, so neither scale is whole and
  // rounding counts. The copies of a frame do not overlap.
  const std::vector<std::vector<Copy>> frames = {
      {{{0, 0, 3, 4}, {1, 2, 7, 9}},
       {{3, 0, 3, 4}, {10, 2, 7, 9}},
       {{0, 0, 3, 4}, {20, 3, 7, 9}},
       {{0, 0, 3, 4}, {30, 4, 11, 5}}},
      {{{0, 0, 3, 4}, {2, 3, 7, 9}}, {{3, 0, 3, 4}, {11, 3, 7, 9}}, {{0, 0, 3, 4}, {31, 5, 11, 5}}},
  };
  for (const std::vector<Copy>& copies : frames) {
    composer.Begin(frame, kBackground);
    Bitmap wanted(kSize, kBackground);
    const blitter::Blend blend = blitter::Blend::Blend;
    for (const Copy& copy : copies) {
      composer.Add({.kind = Composer::Op::Kind::Copy,
                    .blend = SDL_BLENDMODE_BLEND,
                    .tint = {200, 255, 100, 180},
                    .clip = {{0, 0}, kSize},
                    .from = copy.from,
                    .to = copy.to,
                    .texture = picture});
      // The source goes in as two corners here, not as a corner and a size: the right half {3, 0,
      // 3, 4} becomes (3, 0) to (6, 4).
      blitter::CopyTransformed(PixelView::Of(wanted), {{0, 0}, kSize}, pixels, false,
                               {{copy.from.x, copy.from.y}, {copy.from.x + copy.from.w, copy.from.y + copy.from.h}},
                               {Vec2(copy.to.x, copy.to.y), Vec2(copy.to.w, copy.to.h)}, 0, false, {200, 255, 100, 180},
                               blend);
    }
    composer.Finish();
    void* shown = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(frame.Get(), nullptr, &shown, &pitch), 0);
    const PixelView view{static_cast<Pixel*>(shown), pitch, kSize};
    for (int y = 0; y < kSize.y; ++y) {
      for (int x = 0; x < kSize.x; ++x) {
        const Pixel a = view.Row(y)[x], b = wanted.At(x, y);
        // Alpha is not compared. The assertion ends the test at the first wrong pixel instead of
        // reporting up to 2048 of them.
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at (" << x << ", " << y << ")";
      }
    }
    SDL_UnlockTexture(frame.Get());
  }
  // The software renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
