#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

/// The picture behind a sprite, which can be had at any size.
class Artwork {
 public:
  /// These give null when the picture cannot be read.
  static std::unique_ptr<Artwork> FromSvg(std::string markup);
  static std::unique_ptr<Artwork> FromEncoded(std::string bytes, int largestSide);
  static std::unique_ptr<Artwork> FromBitmap(Bitmap bitmap);

  virtual ~Artwork() = default;

  Vec2 Size() const { return size; }
  bool IsSliced() const { return borderBefore + borderAfter != Vec2(0); }

  virtual Bitmap Rasterise(Pixels pixels) const = 0;
  /// Stretches the middle and draws the borders at `borderScale`, or smaller if they would not fit.
  Bitmap RasteriseSliced(Pixels pixels, Vec2 borderScale) const;

 protected:
  Vec2 size{0};
  /// Left and top.
  Vec2 borderBefore{0};
  /// Right and bottom.
  Vec2 borderAfter{0};
};

}  // namespace engine
