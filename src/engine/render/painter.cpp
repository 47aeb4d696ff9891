/*
 * Turns quads into operations for the composer, which puts the frame together. BeginFrame must
 * come first: it sets the frame, the mapping from world to pixels and the clip that the later
 * steps read. A picture then goes through the caches to an upright or a turned copy, while an
 * upright solid rectangle becomes a plain fill. EndFrame has the composer finish before the caches
 * age. Whether the renderer is SDL's software one decides how textures are made and whether copies
 * may land between pixels.
 */
#include "engine/render/painter.h"

#include <malloc.h>

#include "engine/render/artwork.h"
#include "engine/render/camera.h"
#include "engine/render/composer.h"
#include "engine/render/sdl.h"
#include "engine/render/sharpness.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kTextureBudget = 40 * kMegabyte;
constexpr std::size_t kBitmapBudget = 8 * kMegabyte;
// Applies twice, to the tinted textures and to the untinted bitmaps behind them.
constexpr std::size_t kPretintedBudget = 4 * kMegabyte;
constexpr std::size_t kSightingBudget = kMegabyte;
/// Pixels dropped from the caches after which the allocator is asked to give back the memory that it keeps free.
constexpr std::size_t kTrimAfter = 8 * kMegabyte;
/// In pixels shown, so that a few fit in the budget.
constexpr float kLargestPretinted = kPretintedBudget / 4 / sizeof(Pixel);

// Anything larger is rasterised more coarsely and stretched.
constexpr float kLongestRasterSide = 8000;
constexpr float kLargestRasterInFrames = 4;
/// Stamps up to this many pixels are rasterised exactly, larger ones at the next power of two.
constexpr int kLargestExactStamp = 64;
constexpr int kLargestStamp = 512;
/// Keeps coordinates far off the frame from overflowing.
constexpr float kFarAway = 1e6f;

/// Halves go up, and a hair's breadth of rounding error does not make something on a half tremble.
Pixels Snap(Vec2 point) { return Pixels(glm::floor(glm::clamp(point, -kFarAway, kFarAway) + 0.51f)); }

// `part` is in shares: a minimum of 0.5 and a size of 0.5 give the second half.
Rect PartOf(const Rect& whole, const Rect& part) { return {whole.min + part.min * whole.size, part.size * whole.size}; }

/// The pixels of a picture of that size which `part`, whose y points up, stands for.
PixelRect Texels(const Rect& part, Pixels size) {
  // The y axis turns over: the upper half of a picture 8 pixels high has a minimum of 0.5 and
  // becomes rows 0 to 4. Both edges are snapped, so adjoining parts share theirs.
  return {Snap(Vec2(part.min.x, 1 - part.Max().y) * Vec2(size)), Snap(Vec2(part.Max().x, 1 - part.min.y) * Vec2(size))};
}

// Something opaque can overwrite what is behind it, which looks the same as blending and spares
// reading it.
SDL_BlendMode BlendMode(bool additive, bool opaque) {
  if (additive) return SDL_BLENDMODE_ADD;
  return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// 65 becomes 128, and 600 goes to 1024 and is cut to 512. A growing stamp thus needs a new bitmap
// only at a few sizes.
int StampSide(int shown) {
  return shown <= kLargestExactStamp ? shown : std::min<int>(std::bit_ceil<unsigned>(shown), kLargestStamp);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Mode mode)
    : renderer(renderer),
      mode(mode),
      textures(kTextureBudget),
      bitmaps(kBitmapBudget),
      pretinted(kPretintedBudget),
      untinted(kPretintedBudget),
      sightings(kSightingBudget) {
  // Zeroed, so that a failed query reads as a renderer without the software flag.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  drawsBetweenPixels = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  inMemory = !drawsBetweenPixels;
  composer = std::make_unique<Composer>(renderer, drawsBetweenPixels);
}

Painter::~Painter() = default;

void Painter::SetCaching(bool on) {
  composer->SetCaching(on);
  // With a GPU `inMemory` is false either way, so only the composer's own caching changes.
  if (inMemory == (on && !drawsBetweenPixels)) return;
  // Every texture changes its kind.
  inMemory = on && !drawsBetweenPixels;
  Forget();
  // An empty frame makes BeginFrame create one of the new kind even when the size stays the same.
  frame = {};
  backdrops.clear();
}

const std::vector<PixelRect>& Painter::Filtered() const { return composer->Filtered(); }

Texture Painter::MakeTexture(Bitmap bitmap) const {
  // Asked before the bitmap is moved away.
  const bool opaque = bitmap.IsOpaque();
  return inMemory ? Texture::InMemory(std::move(bitmap), opaque) : Texture(renderer, bitmap);
}

Texture Painter::MakeTarget(Pixels size, bool opaque) const {
  return inMemory ? Texture::InMemory(Bitmap(size), opaque) : Texture::Target(renderer, size, opaque);
}

void Painter::BeginFrame(Pixels size, const Camera& camera) {
  if (frame.Size() != size || !frame.Get()) {
    frame = inMemory ? Texture::Streaming(renderer, size, /*opaque=*/true)
                     : Texture::Target(renderer, size, /*opaque=*/true);
    // Their sizes were limited by the old frame's.
    backdrops.clear();
  }
  // One scale for both axes although the frame's sides are rounded, or long text would not land on whole pixels.
  const float scale = std::max(size.x / Screen::Size().x, size.y / Screen::Size().y);
  // Pixels count downwards from the top. At scale 2 in a frame 1000 high, the screen point (10,
  // 20) lands on (20, 960). An unmirrored picture therefore has a negative determinant in pixels,
  // which CopyTurned relies on.
  worldToPixels = Affine{{scale, 0}, {0, -scale}, {0, size.y}} * camera.ScreenToWorld().Inverse();

  composer->Begin(frame, Pixel::From(camera.background));
  SetClip({{0, 0}, size});
}

const Texture& Painter::EndFrame() {
  // Pending operations refer to cached textures, so they must be carried out before the caches may
  // drop any.
  composer->Finish();
  SDL_SetTextureBlendMode(frame.Get(), SDL_BLENDMODE_NONE);
  // The blend mode was set past the remembered settings, which no longer hold.
  frame.LastSettings().known = false;
  // Taken after the composer has finished, so that the difference below is what the caches let go.
  // It is unsigned, so nothing may be added to them in between.
  const std::size_t before = CachedBytes();
  textures.EndFrame();
  bitmaps.EndFrame();
  pretinted.EndFrame();
  untinted.EndFrame();
  sightings.EndFrame();
  ++frameCount;
  // Pictures of many sizes come and go, and the holes that they leave would keep the process growing for a long time.
  if ((dropped += before - CachedBytes()) > kTrimAfter) {
    dropped = 0;
    malloc_trim(0);
  }
  return frame;
}

// The frame and the backdrops stay; CachedBytes does not count them either.
void Painter::Forget() {
  composer->Forget();
  textures.Clear();
  bitmaps.Clear();
  pretinted.Clear();
  untinted.Clear();
  sightings.Clear();
}

std::size_t Painter::CachedBytes() const {
  return textures.Bytes() + bitmaps.Bytes() + pretinted.Bytes() + untinted.Bytes() + sightings.Bytes() +
         composer->Bytes();
}

bool Painter::CanShow(const Quad& quad) const {
  // The negated comparison refuses a NaN size as well. The alpha includes the inherited one and is
  // judged as a pixel value, so a trace too faint for that counts as nothing.
  if (Tint(quad).a == 0 || !(quad.rect.size.x > 0 && quad.rect.size.y > 0)) return false;
  const Rect bounds = (worldToPixels * quad.toWorld).Bounds(quad.rect);
  // An infinite or NaN side makes the sum not finite. Merely touching the clip's edge is not
  // enough to show.
  return bounds.size.x > 0 && bounds.size.y > 0 && std::isfinite(bounds.size.x + bounds.size.y) && !clip.IsEmpty() &&
         bounds.min.x < clip.max.x && bounds.min.y < clip.max.y && bounds.Max().x > clip.min.x &&
         bounds.Max().y > clip.min.y;
}

Vec2 Painter::Density(const Quad& quad, Sharpness& sharpness) const {
  const Vec2 shown = ShownDensity(quad.toWorld);
  const Vec2 size = shown * quad.rect.size;
  const float largestArea = kLargestRasterInFrames * frame.Size().x * frame.Size().y;
  // A divisor for both axes, hence the root of the area. In a large enough frame, 16000 by 100
  // pixels gives 2 and is rasterised at 8000 by 50. The 1 keeps small pictures from being
  // enlarged.
  const float excess = std::max(
      {std::sqrt(size.x * size.y / largestArea), size.x / kLongestRasterSide, size.y / kLongestRasterSide, 1.f});
  return mode == Mode::Still ? shown / excess : sharpness.Choose(shown / excess);
}

void Painter::Stamp(const Quad& quad, const Sprite& sprite) {
  if (!CanShow(quad)) return;
  // A turned solid rectangle goes on instead, as a white bitmap that the tint colours.
  if (!sprite && IsUpright(quad.toWorld)) return Fill(quad);
  const Artwork* artwork = sprite.Load();
  if (sprite && !artwork) return;

  // At least one pixel a side, so that a very thin stamp still has a bitmap.
  const Pixels shown = glm::max(Snap(quad.rect.size * ShownDensity(quad.toWorld)), 1);
  const Pixels size(StampSide(shown.x), StampSide(shown.y));
  // The tint is not in the key, so stamps of one sprite and size share a bitmap whatever their
  // colours.
  Draw(quad, Fingerprint().With(sprite.Id(), size),
       [&] { return artwork ? artwork->Rasterise(size) : Bitmap(size, kWhitePixel); });
}

bool Painter::Pretints(const Quad& quad, Pixel tint) const {
  // The composer's own blitting tints as fast as it copies.
  if (drawsBetweenPixels || inMemory || quad.additive || (tint.r & tint.g & tint.b & tint.a) == 255) return false;
  return ShownArea(quad) <= kLargestPretinted;
}

bool Painter::Sight(const Sighting& sighting, const Quad& quad) const {
  if (sighting.frame != frameCount) {
    // A gap of even one frame starts the count again. A tint seen in frames 10, 11 and 12 has two
    // frames before it in the last and qualifies there.
    sighting.framesBefore = sighting.frame == frameCount - 1 ? sighting.framesBefore + 1 : 0;
    sighting.frame = frameCount;
    sighting.uses = 0;
  }
  ++sighting.uses;
  // Eight uses of 256 pixels reach 2048 and qualify within a single frame. The current quad's area
  // stands for that of the earlier uses.
  return sighting.framesBefore >= kSteadyFrames || sighting.uses * ShownArea(quad) >= kPretintPays;
}

// The area of the upright box around the quad, so a turned one counts for more than it covers.
float Painter::ShownArea(const Quad& quad) const {
  const Rect bounds = (worldToPixels * quad.toWorld).Bounds(quad.rect);
  return bounds.size.x * bounds.size.y;
}

/// As the software renderer modulates.
Bitmap Painter::Tinted(const Bitmap& untinted, Pixel tint) {
  // A copy, because the untinted bitmap is kept for the next tint.
  Bitmap bitmap = untinted;
  for (int y = 0; y < bitmap.Size().y; ++y) {
    // Products are cut, not rounded: 200 under a tint of 128 becomes 100. Alpha is multiplied too,
    // so the result must be drawn without a tint.
    for (Pixel* pixel = bitmap.Row(y); pixel != bitmap.Row(y) + bitmap.Size().x; ++pixel) {
      *pixel = {static_cast<std::uint8_t>(pixel->b * tint.b / 255), static_cast<std::uint8_t>(pixel->g * tint.g / 255),
                static_cast<std::uint8_t>(pixel->r * tint.r / 255), static_cast<std::uint8_t>(pixel->a * tint.a / 255)};
    }
  }
  return bitmap;
}

bool Painter::IsUpright(const Affine& toWorld) const {
  constexpr float kSlope = 1e-4f;
  const Vec2 x = worldToPixels.Direction(toWorld.x);
  const Vec2 y = worldToPixels.Direction(toWorld.y);
  // The x axis must point right and the y axis up, which is negative in pixels. Mirrored,
  // upside-down and collapsed quads fail because the right-hand side is then not positive.
  return std::abs(x.y) < x.x * kSlope && std::abs(y.x) < -y.y * kSlope;
}

Vec2 Painter::ShownDensity(const Affine& toWorld) const {
  // Lengths of the axes, so turning a picture does not change the size at which it is rasterised.
  return {glm::length(worldToPixels.Direction(toWorld.x)), glm::length(worldToPixels.Direction(toWorld.y))};
}

PixelRect Painter::PixelBounds(const Affine& toWorld, const Rect& rect) const {
  const Rect bounds = (worldToPixels * toWorld).Bounds(rect);
  // Corners are snapped one by one, not a corner and a size, so rectangles that meet leave no gap.
  return {Snap(bounds.min), Snap(bounds.Max())};
}

Pixel Painter::Tint(const Quad& quad) const { return Pixel::From(quad.tint.WithAlpha(quad.tint.a * alpha)); }

void Painter::Fill(const Quad& quad) {
  PixelRect pixels = PixelBounds(quad.toWorld, PartOf(quad.rect, quad.part));
  // A hairline must not vanish between two pixels.
  pixels.max = glm::max(pixels.max, pixels.min + 1);
  const SDL_Rect rect = sdl::ToSdl(pixels.Within(clip));
  if (SDL_RectEmpty(&rect)) return;
  const Pixel tint = Tint(quad);
  composer->Add({.kind = Composer::Op::Kind::Fill,
                 .blend = BlendMode(quad.additive, tint.a == 255),
                 .tint = tint,
                 .clip = clip,
                 .to = rect});
}

void Painter::Copy(const Texture& texture, const Quad& quad, bool padded, Pixel tint) {
  // `padded` must match how the texture was made, since the turned copy counts on the transparent
  // border and the upright one on its absence.
  padded ? CopyTurned(texture, quad, tint) : CopyUpright(texture, quad, tint);
}

void Painter::CopyUpright(const Texture& texture, const Quad& quad, Pixel tint) {
  const Composer::Op op{.kind = Composer::Op::Kind::Copy,
                        .blend = BlendMode(quad.additive, texture.IsOpaque() && tint.a == 255),
                        .tint = tint,
                        .clip = clip,
                        .texture = texture};
  const auto copyRegion = [&](const PixelRect& from, const PixelRect& to) {
    if (from.IsEmpty() || to.IsEmpty()) return;
    Composer::Op region = op;
    region.from = sdl::ToSdl(from);
    region.to = sdl::ToSdl(to);
    composer->Add(std::move(region));
  };

  const Rect whole = (worldToPixels * quad.toWorld).Bounds(quad.rect);
  const Vec2 size = texture.Size();
  PixelRect from = Texels(quad.part, texture.Size());

  const Vec2 misfit = glm::abs(whole.size - size);
  // Rounding a raster to whole pixels puts it up to half a pixel off, and a little more is allowed
  // for error. A texture 10 wide shown at 10.4 is copied unstretched about the same centre.
  if (std::max(misfit.x, misfit.y) < 0.6f) {
    const Pixels corner = Snap(whole.Centre() - size / 2.f);
    return copyRegion(from, {corner + from.min, corner + from.max});
  }

  // The software renderer would stretch all of it, however little lies inside the clip.
  const Vec2 texel = whole.size / size;
  // Cuts the source to what the clip can show. At 4 pixels a texel, a clip that starts 20 pixels
  // into the picture starts at texel 5, and the extra one on each side covers the rounding.
  from = from.Within({Snap((Vec2(clip.min) - whole.min) / texel) - 1, Snap((Vec2(clip.max) - whole.min) / texel) + 1});
  const Rect to{whole.min + Vec2(from.min) * texel, Vec2(from.Size()) * texel};
  if (!drawsBetweenPixels || from.IsEmpty()) return copyRegion(from, {Snap(to.min), Snap(to.Max())});

  Composer::Op scaled = op;
  scaled.kind = Composer::Op::Kind::CopyScaled;
  scaled.from = sdl::ToSdl(from);
  scaled.toExactly = {to.min.x, to.min.y, to.size.x, to.size.y};
  composer->Add(std::move(scaled));
}

/// For what is rotated or mirrored. The texture has a transparent pixel on every side.
void Painter::CopyTurned(const Texture& texture, const Quad& quad, Pixel tint) {
  const Pixels inner = texture.Size() - 2;
  PixelRect from = Texels(quad.part, inner);
  if (from.IsEmpty()) return;
  // Skips the border but takes it in at the picture's outer edges. With 10 inner pixels the whole
  // becomes 0 to 12, the left half 0 to 6 and the right half 6 to 12.
  for (const int axis : {0, 1}) {
    from.min[axis] += from.min[axis] == 0 ? 0 : 1;
    from.max[axis] += from.max[axis] == inner[axis] ? 2 : 1;
  }

  const Affine toPixels = worldToPixels * quad.toWorld;
  const Vec2 texel = quad.rect.size / Vec2(inner);
  // Half the sum is the middle in the padded texture; taking off 1 removes the border. The next
  // line measures it down from the rectangle's top.
  const Vec2 middle = (Vec2(from.min + from.max) / 2.f - 1.f) * texel;
  const Vec2 centre = toPixels.Point({quad.rect.min.x + middle.x, quad.rect.Max().y - middle.y});
  // Rounded so that a right angle is exactly one, which needs no filtering.
  const double degrees = std::round(Degrees(std::atan2(toPixels.x.y, toPixels.x.x)) * 100) / 100.0;

  Rect to = Rect::Around(centre, Vec2(from.Size()) * texel * ShownDensity(quad.toWorld));
  if (!drawsBetweenPixels || std::fmod(degrees, 90) == 0) {
    const Vec2 size = glm::clamp(glm::round(to.size), 1.f, kLongestRasterSide);
    // SDL turns the rectangle about its centre, so at a right angle its sides swap on the frame. A
    // copy of 5 by 4 covers 4 by 5, and it is that box's corner that must land on a whole pixel.
    const bool sideways = drawsBetweenPixels && std::abs(degrees) == 90;
    const Vec2 half = (sideways ? Vec2(size.y, size.x) : size) / 2.f;
    to = Rect::Around(Vec2(Snap(centre - half)) + half, size);
  }

  // The angle follows the x axis alone, so a mirrored picture has its y axis the wrong way round,
  // and a vertical flip puts that right.
  const bool mirrored = toPixels.Determinant() > 0;
  composer->Add({.kind = Composer::Op::Kind::CopyTurned,
                 .blend = BlendMode(quad.additive, texture.IsOpaque() && tint.a == 255),
                 .tint = tint,
                 .clip = clip,
                 .from = sdl::ToSdl(from),
                 .toExactly = {to.min.x, to.min.y, to.size.x, to.size.y},
                 .degrees = degrees,
                 .flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                 .texture = texture});
}

}  // namespace engine
