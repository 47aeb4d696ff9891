#pragma once

#include "engine/render/bitmap.h"

namespace engine {

/// Rows of pixels in memory that something else may own, such as a locked texture.
struct PixelView {
  Pixel* pixels = nullptr;
  /// In bytes.
  int pitch = 0;
  Pixels size{0};

  static PixelView Of(Bitmap& bitmap) { return {bitmap.Row(0), bitmap.Pitch(), bitmap.Size()}; }
  Pixel* Row(int y) const { return reinterpret_cast<Pixel*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitch); }
  PixelRect Whole() const { return {{0, 0}, size}; }
};

/// Puts pictures on pixels in memory, as the software renderer would blend them: the colour and the alpha of a copy
/// are modulated by its tint, and it is blended straight (not premultiplied), in whole numbers rounded down. Pictures
/// that are stretched or turned are sampled between their texels, as the renderer's linear filtering samples them.
///
/// Everything is clipped to `clip`, and to the target.
namespace blitter {

enum class Blend : std::uint8_t { None, Blend, Add };

void Fill(const PixelView& target, const PixelRect& area, Pixel color, Blend blend);
/// Pixel for pixel: `from` in `source` to the same size at `to`. An opaque source counts as having no alpha.
void Copy(const PixelView& target, const PixelRect& clip, const Bitmap& source, bool opaque, const PixelRect& from,
          Pixels to, Pixel tint, Blend blend);
/// The pixels of `from` spread over `to`, turned by `degrees` clockwise about its centre after a vertical mirroring
/// when `mirrored`. A pixel is sampled alike whatever the clip, so that a picture can be drawn in pieces.
void CopyTransformed(const PixelView& target, const PixelRect& clip, const Bitmap& source, bool opaque,
                     const PixelRect& from, const Rect& to, double degrees, bool mirrored, Pixel tint, Blend blend);
/// Copies `area` of `source` into the same place of `target`, which is the same size.
void Restore(const PixelView& target, const PixelView& source, const PixelRect& area);

}  // namespace blitter
}  // namespace engine
