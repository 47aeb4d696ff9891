#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/text_layout.h"

namespace engine {

/// A laid-out text at one size in pixels, with its colour and effects: all that its bitmap depends on.
class Lettering {
 public:
  /// `effectScale` takes the lengths in `effects` to pixels.
  Lettering(const TextLayout& layout, float pixelSize, const TextEffects& effects, float effectScale, Color color,
            int visibleLetters);

  Pixels Size() const { return size; }
  /// Where the layout's origin lies in the bitmap.
  Vec2 Origin() const { return origin; }
  Fingerprint Key() const;
  Bitmap Rasterise() const;

 private:
  void Ink(Bitmap& bitmap, const TextLayout::Letter& letter) const;
  Color InkColor(const TextLayout::Letter& letter, int rowsBelowBaseline) const;
  void Underlay(Bitmap& bitmap) const;

  const TextLayout& layout;
  const TextEffects& effects;
  float pixelSize;
  float outlineWidth;
  Pixels shadowOffset;
  Color color;
  int visibleLetters;
  Vec2 origin;
  Pixels size;
};

}  // namespace engine
