#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/screen.h"

namespace engine {

class Archive;
class Artwork;
class Bitmap;

/// A cheap handle on a picture, or on none. Two sprites are equal when they name one resource or are copies.
class Sprite {
 public:
  /// The longest side of a picture made from bytes.
  static constexpr int kLargestSide = 4096;

  Sprite() = default;
  /// Names a .svg, .png or .jpg resource, such as "art/kit/panel", and loads nothing yet. An SVG whose root has
  /// `data-slice="left top right bottom"` is stretched in nine slices.
  explicit Sprite(std::string_view path);

  /// Empty when there is no such resource.
  static Sprite Find(std::string_view path);
  /// Reads the resource now, into a picture that goes with the last copy of the sprite, where the pictures of the
  /// others stay in the application's library for the rest of the run: for content that comes and goes, such as the
  /// picture of a question. Empty when there is no such resource or it cannot be read.
  static Sprite FindOwned(std::string_view path);
  /// From a PNG or JPEG file's content. Empty when it is neither, is damaged or is too large.
  static Sprite Decode(std::string_view bytes);
  /// From four bytes a pixel, the top row first. Empty when the bytes do not match the size.
  static Sprite FromRgba(Pixels size, std::string_view rgba);
  static Sprite FromBitmap(Bitmap bitmap);
  /// From markup of the program's own; never from outside.
  static Sprite FromSvg(std::string markup);

  explicit operator bool() const { return source != nullptr; }
  bool operator==(const Sprite& other) const { return Id() == other.Id(); }
  /// Empty unless the sprite names a resource.
  std::string Path() const;

  /// In the picture's own pixels. This and the next two give nothing for an empty or missing picture.
  Vec2 NativeSize() const;
  std::string ToRgba() const;
  std::string EncodePng() const;

  /// Stored as its path.
  void Transfer(Archive& archive);

  // For the renderer
  std::uint64_t Id() const;
  /// Null for an empty sprite, and for a missing picture, which is logged once.
  const Artwork* Load() const;
  /// The resources that the application's library holds.
  static std::size_t LibrarySize();

 private:
  struct Source;

  static Sprite Holding(std::unique_ptr<const Artwork> artwork);

  std::shared_ptr<const Source> source;
};

}  // namespace engine
