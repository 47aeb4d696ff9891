// An upright rectangle is a clip rectangle. For any other mask the painter saves what is behind it, lets the masked
// things draw, and then lays the saved backdrop over the places that the mask hides. That gives smooth edges at any
// depth with nothing but the blend modes that every SDL renderer has.

#include "engine/render/composer.h"
#include "engine/render/mask.h"
#include "engine/render/painter.h"
#include "engine/render/sdl.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// A mask's shape in the pixels of a region.
struct Outline {
  Vec2 centre;
  /// The direction of its own x axis.
  Vec2 axis;
  Vec2 radii;
  MaskShape shape;

  /// In pixels, negative inside. Exact only near the edge, where it matters.
  float DistanceTo(float x, float y) const {
    const float along = (x - centre.x) * axis.x + (y - centre.y) * axis.y;
    const float across = (y - centre.y) * axis.x - (x - centre.x) * axis.y;
    if (shape == MaskShape::Rectangle) return std::max(std::abs(along) - radii.x, std::abs(across) - radii.y);

    const float u = along / radii.x;
    const float v = across / radii.y;
    const float reach = std::sqrt(u * u + v * v);
    const float slope = std::sqrt(u * u / (radii.x * radii.x) + v * v / (radii.y * radii.y));
    return slope > 0 ? (reach - 1) * reach / slope : -std::min(radii.x, radii.y);
  }
};

/// Black, and opaque where the mask hides.
Bitmap HiddenArea(const Outline& outline, bool inverted, Pixels size) {
  Bitmap hidden(size);
  for (int y = 0; y < size.y; ++y) {
    Pixel* row = hidden.Row(y);
    for (int x = 0; x < size.x; ++x) {
      const float distance = outline.DistanceTo(x + 0.5f, y + 0.5f);
      row[x].a = ToByte(0.5f + (inverted ? -distance : distance));
    }
  }
  return hidden;
}

}  // namespace

void Painter::PushMask(const Mask& mask) {
  const Affine& toWorld = mask.node->ToWorld();
  const PixelRect region = PixelBounds(toWorld, mask.node->LocalRect()).Within(clip);
  const bool clipIsEnough =
      region.IsEmpty() || (mask.shape == MaskShape::Rectangle && !mask.inverted && IsUpright(toWorld));
  if (!clipIsEnough) SaveBackdrop(mask, region);
  openMasks.push_back({clip, clipIsEnough ? PixelRect() : region});
  SetClip(mask.inverted ? clip : region);
}

void Painter::PopMask() {
  const OpenMask mask = openMasks.back();
  openMasks.pop_back();
  SetClip(mask.outerClip);
  if (mask.restored.IsEmpty()) return;
  composer->Add({.kind = Composer::Op::Kind::RestoreBackdrop,
                 .clip = clip,
                 .from = sdl::ToSdl({{0, 0}, mask.restored.Size()}),
                 .to = sdl::ToSdl(mask.restored),
                 .backdrop = backdrops[openMasks.size()]});
}

void Painter::SetClip(const PixelRect& rect) { clip = rect; }

void Painter::SaveBackdrop(const Mask& mask, const PixelRect& region) {
  const Affine& toWorld = mask.node->ToWorld();
  const Rect rect = mask.node->LocalRect();
  const PixelRect bounds = PixelBounds(toWorld, rect);
  const Outline outline{
      .centre = Vec2(bounds.min + bounds.max) / 2.f - Vec2(region.min),
      .axis = glm::normalize(worldToPixels.Direction(toWorld.x)),
      .radii = (IsUpright(toWorld) ? Vec2(bounds.Size()) : glm::abs(rect.size) * ShownDensity(toWorld)) / 2.f,
      .shape = mask.shape};
  const Fingerprint key =
      Fingerprint().With(outline.centre, outline.axis, outline.radii, mask.shape, mask.inverted, region.Size());
  const Texture& hidden =
      textures.Get(key, [&] { return MakeTexture(HiddenArea(outline, mask.inverted, region.Size())); });

  if (backdrops.size() <= openMasks.size()) backdrops.resize(openMasks.size() + 1);
  Texture& backdrop = backdrops[openMasks.size()];
  const PixelRect saved{{0, 0}, region.Size()};
  if (const Pixels needed = glm::max(backdrop.Size(), saved.max); needed != backdrop.Size()) {
    // With room to spare, for a mask that is growing.
    backdrop = MakeTarget(glm::min(needed * 2, frame.Size()), /*opaque=*/false);
  }
  composer->Add({.kind = Composer::Op::Kind::SaveBackdrop,
                 .clip = clip,
                 .to = sdl::ToSdl(region),
                 .texture = hidden,
                 .backdrop = backdrop});
}

}  // namespace engine
