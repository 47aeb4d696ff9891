#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/screen.h"

namespace engine {

/// From 0..1 to 0..255, clamped.
inline std::uint8_t ToByte(float share) {
  return share <= 0 ? 0 : share >= 1 ? 255 : static_cast<int>(share * 255 + 0.5f);
}

/// A colour in bytes, not premultiplied, in the order that displays use.
struct Pixel {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;

  static Pixel From(Color color) { return {ToByte(color.b), ToByte(color.g), ToByte(color.r), ToByte(color.a)}; }
  /// As 0xRRGGBB.
  std::uint32_t Rgb() const { return r << 16 | g << 8 | b; }
};

/// Opaque white: as a tint, one that leaves a picture as it is.
inline constexpr Pixel kWhitePixel{255, 255, 255, 255};

/// From `min` up to but not including `max`.
struct PixelRect {
  Pixels min{0};
  Pixels max{0};

  Pixels Size() const { return max - min; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  PixelRect Within(const PixelRect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
};

/// Pixels in memory, the top row first.
class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(Pixels size, Pixel fill = {});

  /// From a PNG or JPEG file's content; empty when it is neither, is damaged or has a side over `largestSide`.
  static Bitmap Decode(std::string_view bytes, int largestSide);
  /// At the size that the markup states; empty when it cannot be read.
  static Bitmap RasteriseSvg(std::string_view markup);
  /// From four bytes for each pixel of `size`.
  static Bitmap FromRgba(Pixels size, std::string_view rgba);
  std::string ToRgba() const;
  std::string EncodePng() const;

  Pixels Size() const { return size; }
  bool IsEmpty() const { return pixels.empty(); }
  bool IsOpaque() const;
  std::size_t Bytes() const { return pixels.size() * sizeof(Pixel); }
  int Pitch() const { return size.x * static_cast<int>(sizeof(Pixel)); }
  Pixel* Row(int y) { return pixels.data() + y * size.x; }
  const Pixel* Row(int y) const { return pixels.data() + y * size.x; }
  Pixel At(int x, int y) const { return pixels.at(y * size.x + x); }

  Bitmap Resized(Pixels newSize) const;
  /// Replaces the pixels of `to` with those of `from` in `source`, stretched.
  void Paste(const Bitmap& source, const PixelRect& from, const PixelRect& to);
  /// With a transparent pixel added on every side, so that the edges stay smooth when it is rotated.
  Bitmap Padded() const;
  void FlipX();
  /// Gives transparent pixels the colour of a visible neighbour, or filtering would darken the edges.
  void BleedEdges();

 private:
  Pixels size{0};
  std::vector<Pixel> pixels;
};

}  // namespace engine
