/*
 * Decodes, draws, scales and encodes pictures held as rows of four-byte pixels. The size of a PNG
 * or JPEG is read from its header first, so that one over the limit is turned down before it is
 * unpacked. Loaded surfaces are brought to one pixel format, and their transparent pixels then
 * take a visible neighbour's colour, ready for filtering. Scaling and padding both come down to
 * Paste, which leaves the work to SDL's software stretching.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/render/sdl.h"

namespace engine {
namespace {

int BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // Going through an unsigned byte keeps values from 0x80 up from being sign-extended. The bytes
  // 01 2C give 300.
  for (const char byte : bytes.substr(at, count)) value = value << 8 | static_cast<std::uint8_t>(byte);
  return Saturate<int>(value);
}

std::optional<Pixels> PngSize(std::string_view bytes) {
  // The signature takes eight bytes and the first chunk's length four, so its name is at 12, the
  // width at 16 and the height at 20.
  if (bytes.size() < 24 || !bytes.starts_with("\x89PNG") || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Pixels(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

std::optional<Pixels> JpegSize(std::string_view bytes) {
  if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
  for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';) {
    const int marker = BigEndian(bytes, at + 1, 1);
    // C4, C8 and CC share the high digit of the frame headers but do not start a frame.
    const bool startsFrame = marker >> 4 == 0xC && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startsFrame) return Pixels(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    // A marker without a length has no business here, and skipping it wrongly could hide the real frame header.
    if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) break;
    // The length counts its own two bytes but not the two of the marker: a length of 16 moves 18
    // on. A repeated 0xFF is filler and is passed one byte at a time.
    at += marker == 0xFF ? 1 : 2 + BigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

Bitmap FromSurface(SDL_Surface* loaded) {
  const sdl::Owned<SDL_Surface> original(loaded);
  if (!original || original->w == 0 || original->h == 0) return {};
  const auto converted = sdl::Require(SDL_ConvertSurfaceFormat(loaded, sdl::kPixelFormat, 0), "a surface");
  Bitmap bitmap({converted->w, converted->h});
  // The formats match already; this copies row by row because the surface's rows may be padded.
  SDL_ConvertPixels(converted->w, converted->h, sdl::kPixelFormat, converted->pixels, converted->pitch,
                    sdl::kPixelFormat, bitmap.Row(0), bitmap.Pitch());
  return bitmap;
}

}  // namespace

Bitmap::Bitmap(Pixels size, Pixel fill) : size(size), pixels(static_cast<std::size_t>(size.x) * size.y, fill) {}

Bitmap Bitmap::Decode(std::string_view bytes, int largestSide) {
  const std::optional<Pixels> pngSize = PngSize(bytes);
  const std::optional<Pixels> stated = pngSize ? pngSize : JpegSize(bytes);
  if (!stated || std::max(stated->x, stated->y) > largestSide) return {};

  SDL_RWops* reader = sdl::Reader(bytes);
  Bitmap bitmap = FromSurface(pngSize ? IMG_LoadPNG_RW(reader) : IMG_LoadJPG_RW(reader));
  SDL_RWclose(reader);
  bitmap.BleedEdges();
  return bitmap;
}

Bitmap Bitmap::RasteriseSvg(std::string_view markup) {
  SDL_RWops* reader = sdl::Reader(markup);
  if (!reader) return {};
  Bitmap bitmap = FromSurface(IMG_LoadSVG_RW(reader));
  SDL_RWclose(reader);
  bitmap.BleedEdges();
  return bitmap;
}

Bitmap Bitmap::FromRgba(Pixels size, std::string_view rgba) {
  Bitmap bitmap(size);
  SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_RGBA32, rgba.data(), bitmap.Pitch(), sdl::kPixelFormat,
                    bitmap.Row(0), bitmap.Pitch());
  return bitmap;
}

std::string Bitmap::ToRgba() const {
  std::string rgba(Bytes(), '\0');
  SDL_ConvertPixels(size.x, size.y, sdl::kPixelFormat, Row(0), Pitch(), SDL_PIXELFORMAT_RGBA32, rgba.data(), Pitch());
  return rgba;
}

std::string Bitmap::EncodePng() const {
  if (IsEmpty()) return {};
  // Noise comes out a little larger than it went in.
  constexpr std::size_t kHeaderRoom = 1024;
  // The buffer cannot grow while it is written: 10 by 10 pixels, 400 bytes, get 1624.
  std::string png(Bytes() * 3 / 2 + kHeaderRoom, '\0');
  SDL_RWops* writer = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  const bool saved = IMG_SavePNG_RW(sdl::View(*this).get(), writer, 0) == 0;
  // The position is the length of the PNG, so it must be read before the writer is closed.
  png.resize(SDL_RWtell(writer));
  SDL_RWclose(writer);
  if (!saved) throw std::runtime_error(fmt::format("Cannot encode a PNG: {}", SDL_GetError()));
  return png;
}

bool Bitmap::IsOpaque() const {
  return std::all_of(Row(0), Row(size.y), [](Pixel pixel) { return pixel.a == 255; });
}

Bitmap Bitmap::Resized(Pixels newSize) const {
  if (newSize == size) return *this;
  // Linear filtering skips pixels when it shrinks by more than half, so go there in steps.
  const Pixels step = glm::max(newSize, (size + 1) / 2);
  // From 100 to 10 the steps are 50, 25, 13 and 10; a side that grows gets there at once.
  Bitmap resized(step);
  resized.Paste(*this, {{0, 0}, size}, {{0, 0}, step});
  if (step == newSize) return resized;
  return resized.Resized(newSize);
}

void Bitmap::Paste(const Bitmap& source, const PixelRect& from, const PixelRect& to) {
  if (from.IsEmpty() || to.IsEmpty()) return;
  const SDL_Rect sourceRect = sdl::ToSdl(from);
  const SDL_Rect targetRect = sdl::ToSdl(to);
  const auto stretch = from.Size() == to.Size() ? SDL_SoftStretch : SDL_SoftStretchLinear;
  stretch(sdl::View(source).get(), &sourceRect, sdl::View(*this).get(), &targetRect);
}

Bitmap Bitmap::Padded() const {
  Bitmap padded(size + 2);
  padded.Paste(*this, {{0, 0}, size}, {{1, 1}, size + 1});
  padded.BleedEdges();
  return padded;
}

void Bitmap::FlipX() {
  for (int y = 0; y < size.y; ++y) std::reverse(Row(y), Row(y + 1));
}

// Works in place: a pixel given a colour keeps alpha 0, so it never counts as visible for those
// after it, and colour spreads by just one pixel.
void Bitmap::BleedEdges() {
  const auto take = [](Pixel& pixel, const Pixel& neighbour) { pixel = {neighbour.b, neighbour.g, neighbour.r, 0}; };
  for (int y = 0; y < size.y; ++y) {
    Pixel* row = Row(y);
    const Pixel* above = Row(std::max(y - 1, 0));
    const Pixel* below = Row(std::min(y + 1, size.y - 1));
    for (int x = 0; x < size.x; ++x) {
      if (row[x].a) continue;
      const int left = x > 0 ? x - 1 : x;
      const int right = x + 1 < size.x ? x + 1 : x;
      // The pixel's own row comes first, then the one above, then the one below; within a line,
      // straight comes before left and left before right.
      for (const Pixel* line : {static_cast<const Pixel*>(row), above, below}) {
        if (!(line[left].a | line[x].a | line[right].a)) continue;
        take(row[x], line[line[x].a ? x : line[left].a ? left : right]);
        break;
      }
    }
  }
}

}  // namespace engine
