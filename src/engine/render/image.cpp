/*
 * Turns an image's settings into a quad, a key and a function that makes the bitmap, and hands
 * them to the painter. Horizontal and vertical fills only narrow the part of the quad that shows,
 * while a radial fill and the band of light are worked into bitmaps made from the plain picture,
 * under longer keys. The shine component counts time and writes its progress into the image on its
 * node, which reads it when it is drawn.
 */
#include "engine/render/image.h"

#include "engine/render/artwork.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr float kShineSlant = 0.45f;
/// Half the band's width, as a share of the picture's shorter side.
constexpr float kShineReach = 0.45f;
constexpr float kShineStrength = 0.6f;

/// With y pointing down.
Vec2 Towards(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Left: return {-1, 0};
    case FillOrigin::Right: return {1, 0};
    case FillOrigin::Bottom: return {0, 1};
    case FillOrigin::Top: break;
  }
  return {0, -1};
}

void KeepSector(Bitmap& bitmap, Vec2 start, bool clockwise, float amount) {
  const float sweep = amount * 2 * kPi;
  const Vec2 onward = Vec2(-start.y, start.x) * (clockwise ? 1.f : -1.f);
  // Points from the sector's end edge back into it. For a quarter from the top, clockwise,
  // `onward` is (1, 0) and this is (0, -1), so the two half planes share the upper right quarter.
  const Vec2 backward = start * std::sin(sweep) - onward * std::cos(sweep);
  const Vec2 centre = Vec2(bitmap.Size() - 1) / 2.f;
  for (int y = 0; y < bitmap.Size().y; ++y) {
    Pixel* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Size().x; ++x) {
      // A sector is what two half planes share or, past a half turn, what they cover together.
      const float pastStart = Clamp01(0.5f + (x - centre.x) * onward.x + (y - centre.y) * onward.y);
      const float beforeEnd = Clamp01(0.5f + (x - centre.x) * backward.x + (y - centre.y) * backward.y);
      row[x].a *= amount <= 0.5f ? std::min(pastStart, beforeEnd) : std::max(pastStart, beforeEnd);
    }
  }
}

/// Turns a picture into the white band of light that lies on it.
void KeepShine(Bitmap& bitmap, float progress) {
  const Vec2 size = bitmap.Size();
  const float reach = kShineReach * std::min(size.x, size.y);
  // Starts and ends with the band just off the picture: at 100 by 40 pixels the reach is 18 and
  // the middle runs from -18 to 136.
  const float middle = Lerp(-reach, size.x + size.y * kShineSlant + reach, progress);
  for (int y = 0; y < bitmap.Size().y; ++y) {
    Pixel* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Size().x; ++x) {
      const float nearness = Clamp01(1 - std::abs(x + y * kShineSlant - middle) / reach);
      const float light = kShineStrength * nearness * nearness * (3 - 2 * nearness);
      // Scaled by the picture's own alpha, so that the light stays within its shape.
      row[x] = {255, 255, 255, static_cast<std::uint8_t>(row[x].a * light)};
    }
  }
}

}  // namespace

Image::Image(Sprite sprite, Color tint) : sprite(std::move(sprite)) { color = tint; }

void Image::SetNativeSize(float unitsPerPixel) {
  if (sprite) node->SetSize(sprite.NativeSize() * unitsPerPixel);
}

void Image::Draw(Painter& painter) {
  // The negated test also stops a fill amount that is not a number.
  if (fillMethod != FillMethod::None && !(fillAmount > 0)) return;
  Quad quad{node->ToWorld(), node->LocalRect(), color, additive, FilledPart()};
  if (!painter.CanShow(quad)) return;
  const bool isSector = fillMethod == FillMethod::Radial && fillAmount < 1;
  // A plain rectangle needs no bitmap. A radial sector or a shine without a sprite goes on, over a
  // white one.
  if (!sprite && !isSector && !shine) return painter.Stamp(quad, sprite);

  const Artwork* artwork = sprite.Load();
  // A sprite without artwork shows nothing, rather than the white rectangle of an image that has
  // no sprite.
  if (sprite && !artwork) return;
  quad.rect = ShownRect(artwork);
  const Vec2 density = painter.Density(quad, sharpness);
  const Pixels size = RasterSize(quad.rect.size, density);
  const bool sliced = artwork && artwork->IsSliced() && !preserveAspect;
  const Vec2 borderScale = sliced ? density * sliceScale : Vec2(0);

  // Must hold all that `rasterise` depends on, or pictures that differ would share a key. The tint
  // and the straight fills travel in the quad instead.
  const Fingerprint key = Fingerprint().With(sprite.Id(), size, borderScale, flipX);
  const auto rasterise = [&] {
    if (!artwork) return Bitmap(size, Pixel::From(Color::White()));
    Bitmap bitmap = sliced ? artwork->RasteriseSliced(size, borderScale) : artwork->Rasterise(size);
    if (flipX) bitmap.FlipX();
    return bitmap;
  };

  if (isSector) {
    painter.Draw(quad, key.With(fillOrigin, fillClockwise, fillAmount), [&] {
      Bitmap sector = painter.Keep(key, rasterise);
      KeepSector(sector, Towards(fillOrigin), fillClockwise, fillAmount);
      return sector;
    });
    // Leaves before the shine: a partly filled radial image shows no band.
    return;
  }
  painter.Draw(quad, key, rasterise);
  if (!shine) return;
  // The band takes only the image's alpha, so it fades along with it but stays white.
  quad.tint = Color::White().WithAlpha(color.a);
  painter.Draw(quad, key.With(*shine), [&] {
    Bitmap band = painter.Keep(key, rasterise);
    KeepShine(band, *shine);
    return band;
  });
}

Rect Image::ShownRect(const Artwork* artwork) const {
  const Rect rect = node->LocalRect();
  if (!preserveAspect || !artwork) return rect;
  // The smaller ratio wins: a 50 by 50 picture in a 200 by 100 rectangle has ratios 4 and 2, and
  // shows at 100 by 100.
  const Vec2 fit = rect.size / artwork->Size();
  return Rect::Around(rect.Centre(), artwork->Size() * std::min(fit.x, fit.y));
}

Rect Image::FilledPart() const {
  const float amount = Clamp01(fillAmount);
  // As position and size in shares of the rectangle: 0.3 from the right gives {0.7, 0} and {0.3,
  // 1}.
  if (fillMethod == FillMethod::Horizontal) return {{fillOrigin == FillOrigin::Right ? 1 - amount : 0, 0}, {amount, 1}};
  if (fillMethod == FillMethod::Vertical) return {{0, fillOrigin == FillOrigin::Top ? 1 - amount : 0}, {1, amount}};
  return {{0, 0}, {1, 1}};
}

void Shine::OnFrame() {
  // The remainder carries over into the next round, so the rhythm does not drift with the frame
  // rate.
  elapsed = std::fmod(elapsed + Time::UnscaledDelta(), sweepSeconds + pauseSeconds);
  Show(elapsed < sweepSeconds ? std::optional(elapsed / sweepSeconds) : std::nullopt);
}

void Shine::Show(std::optional<float> progress) {
  if (const Ref<Image> image = node->Get<Image>()) image->shine = progress;
}

}  // namespace engine
