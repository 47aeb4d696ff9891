/*
 * Draws a picture kept as SVG markup, as encoded bytes or as plain pixels at whatever size is
 * asked for. Each factory builds one kind of artwork, whose constructor works out the natural
 * size, and gives null unless both sides are positive. Rasterise stretches the whole picture,
 * while RasteriseSliced calls it once and pastes nine pieces of the result, so that the corners
 * are not stretched with the middle. Of the three kinds, only SVG markup sets borders.
 */
#include "engine/render/artwork.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

/// The numbers in the value of one attribute of `tag`.
std::vector<float> NumbersOf(std::string_view tag, std::string_view attribute) {
  const std::string start = std::string(attribute) + '=';
  // A match counts only after whitespace, so `width` is not found inside `stroke-width`. The tag
  // begins with `<svg`, which keeps `at - 1` in range.
  std::size_t at = tag.find(start);
  while (at != tag.npos && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) at = tag.find(start, at + 1);
  if (at == tag.npos || at + start.size() + 1 >= tag.size()) return {};

  const char quote = tag[at + start.size()];
  std::string_view value = tag.substr(at + start.size() + 1);
  value = value.substr(0, value.find(quote));
  // A percentage gives no size by itself; without numbers the constructor falls back on the
  // viewBox.
  if (value.ends_with('%')) return {};

  std::vector<float> numbers;
  for (const char *next = value.data(), *end = next + value.size(); next < end;) {
    float number = 0;
    const auto [rest, error] = std::from_chars(next, end, number);
    if (error == std::errc()) numbers.push_back(number);
    // When no number starts here, `rest` equals `next`, so one character is stepped over: `24px`
    // gives just 24.
    next = std::max(rest, next + 1);
  }
  return numbers;
}

class VectorArt final : public Artwork {
 public:
  explicit VectorArt(std::string svg) : markup(std::move(svg)) {
    const std::size_t rootStart = markup.find("<svg");
    // A missing `<svg` also ends up as npos here, and the size stays zero, which the factory turns
    // into null.
    rootEnd = markup.find('>', rootStart);
    if (rootEnd == markup.npos) return;
    const std::string_view root = std::string_view(markup).substr(rootStart, rootEnd - rootStart);

    const std::vector<float> width = NumbersOf(root, "width");
    const std::vector<float> height = NumbersOf(root, "height");
    const std::vector<float> box = NumbersOf(root, "viewBox");
    if (box.size() == 4) size = {box[2], box[3]};
    if (!width.empty() && !height.empty()) size = {width[0], height[0]};
    viewBox = box.size() == 4 ? Rect{{box[0], box[1]}, {box[2], box[3]}} : Rect{{0, 0}, size};

    if (const std::vector<float> slice = NumbersOf(root, "data-slice"); slice.size() == 4) {
      borderBefore = {slice[0], slice[1]};
      borderAfter = {slice[2], slice[3]};
    }
  }

  /// Attributes at the end of the root override earlier ones, which makes the drawing fill exactly these pixels.
  Bitmap Rasterise(Pixels pixels) const override {
    const std::string sizing =
        fmt::format(R"( width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none")", pixels.x, pixels.y,
                    viewBox.min.x, viewBox.min.y, viewBox.size.x, viewBox.size.y);
    Bitmap bitmap = Bitmap::RasteriseSvg(std::string(markup).insert(rootEnd, sizing));
    // The caller gets the size it asked for even when drawing failed, then as transparent pixels.
    if (bitmap.Size() != pixels) return Bitmap(pixels);
    return bitmap;
  }

 private:
  std::string markup;
  std::size_t rootEnd = 0;
  Rect viewBox;
};

/// Stays compressed, as it is seldom needed at more than one size.
class EncodedArt final : public Artwork {
 public:
  EncodedArt(std::string encoded, int largestSide) : bytes(std::move(encoded)), largestSide(largestSide) {
    // Decoded once only to learn the size; the pixels are dropped.
    size = Bitmap::Decode(bytes, largestSide).Size();
  }

  Bitmap Rasterise(Pixels pixels) const override { return Bitmap::Decode(bytes, largestSide).Resized(pixels); }

 private:
  std::string bytes;
  int largestSide;
};

class PixelArt final : public Artwork {
 public:
  explicit PixelArt(Bitmap pixels) : bitmap(std::move(pixels)) { size = bitmap.Size(); }

  Bitmap Rasterise(Pixels pixels) const override { return bitmap.Resized(pixels); }

 private:
  Bitmap bitmap;
};

std::unique_ptr<Artwork> UnlessEmpty(std::unique_ptr<Artwork> artwork) {
  return artwork->Size().x > 0 && artwork->Size().y > 0 ? std::move(artwork) : nullptr;
}

/// The corners of the three slices along the diagonal.
std::array<Pixels, 4> Cuts(Pixels size, Pixels before, Pixels after) { return {Pixels(0), before, size - after, size}; }

}  // namespace

std::unique_ptr<Artwork> Artwork::FromSvg(std::string markup) {
  return UnlessEmpty(std::make_unique<VectorArt>(std::move(markup)));
}

std::unique_ptr<Artwork> Artwork::FromEncoded(std::string bytes, int largestSide) {
  return UnlessEmpty(std::make_unique<EncodedArt>(std::move(bytes), largestSide));
}

std::unique_ptr<Artwork> Artwork::FromBitmap(Bitmap bitmap) {
  return UnlessEmpty(std::make_unique<PixelArt>(std::move(bitmap)));
}

Bitmap Artwork::RasteriseSliced(Pixels pixels, Vec2 borderScale) const {
  // Borders of 20 and 20 in 30 pixels give a room of 0.75, and so 15 each. The floor of 1 avoids
  // dividing by zero where there are no borders.
  const Vec2 room = Vec2(pixels) / glm::max((borderBefore + borderAfter) * borderScale, Vec2(1));
  // One factor serves both axes, so that corners keep their shape.
  const Vec2 scale = borderScale * std::min({room.x, room.y, 1.f});
  const Pixels before = glm::min(Pixels(glm::round(borderBefore * scale)), pixels);
  // Two halves can both round up, as 2.5 and 2.5 in 5 pixels; the second border then gets the 2
  // that are left.
  const Pixels after = glm::min(Pixels(glm::round(borderAfter * scale)), pixels - before);

  // A side without borders is not sliced, and is drawn at its full length to begin with.
  Pixels sourceSize = glm::max(Pixels(glm::round(size * scale)), before + after + 1);
  for (const int axis : {0, 1}) {
    if (borderBefore[axis] + borderAfter[axis] == 0) sourceSize[axis] = pixels[axis];
  }
  const Bitmap source = Rasterise(sourceSize);

  // Both lists use the same border lengths, so corners are copied one to one and only the other
  // five pieces can stretch.
  const auto from = Cuts(sourceSize, before, after);
  const auto to = Cuts(pixels, before, after);
  Bitmap sliced(pixels);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      sliced.Paste(source, {{from[x].x, from[y].y}, {from[x + 1].x, from[y + 1].y}},
                   {{to[x].x, to[y].y}, {to[x + 1].x, to[y + 1].y}});
    }
  }
  return sliced;
}

}  // namespace engine
