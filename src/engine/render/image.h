#pragma once

#include <optional>

#include "engine/render/graphic.h"
#include "engine/render/sharpness.h"
#include "engine/render/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };
/// The side that a fill grows from, or at which a radial one starts.
enum class FillOrigin { Left, Right, Bottom, Top };

/// A picture stretched over its node's rectangle, on a canvas or in the world.
class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(Sprite sprite, Color tint = Color::White());

  /// Without one the image is a solid rectangle.
  Sprite sprite;
  /// Fits the whole picture inside the rectangle, centred and unsliced.
  bool preserveAspect = false;
  /// Node units to a pixel of a nine-slice border: 0.01 in the world of the default camera.
  float sliceScale = 1;
  bool flipX = false;
  /// Adds its light to what is behind it.
  bool additive = false;

  FillMethod fillMethod = FillMethod::None;
  /// A horizontal fill starts at the left unless this is `Right`, a vertical one at the bottom unless it is `Top`.
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;

  /// How far a band of light has crossed the picture, from 0 to 1. See `Shine`.
  std::optional<float> shine;

  /// Gives the node the picture's own size.
  void SetNativeSize(float unitsPerPixel = 1);

  void Draw(Painter& painter) override;

 private:
  Rect ShownRect(const Artwork* artwork) const;
  Rect FilledPart() const;

  Sharpness sharpness;
};

/// While it is enabled, sweeps a band of light over the image on its node again and again.
class Shine final : public Component {
 public:
  float sweepSeconds = 0.7f;
  float pauseSeconds = 1.1f;

  void OnEnable() override { elapsed = 0; }
  void OnFrame() override;
  void OnDisable() override { Show(std::nullopt); }

 private:
  void Show(std::optional<float> progress);

  float elapsed = 0;
};

}  // namespace engine
