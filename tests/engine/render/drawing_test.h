#pragma once

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screenshot.h"
#include "support/engine_test.h"

/// A black screen of 200 x 200 with a canvas, drawn one pixel to the unit. Points count from its centre, y up.
class DrawingTest : public EngineTest {
 protected:
  static constexpr int kSide = 200;
  static constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(Vec2(kSide));
    Camera::Main().background = Color::Black();
    canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  }

  static Image& Box(Node& parent, std::uint32_t rgb, Vec2 size, Sprite sprite = {}) {
    return parent.AddChild("Box").SetSize(size).Add<Image>(std::move(sprite), Color::Hex(rgb));
  }

  void Shoot() { shot = Screenshot::Capture(Pixels(kSide)); }
  Pixel PixelAt(int x, int y) const { return shot.At(kSide / 2 + x, kSide / 2 - 1 - y); }

  /// Blending may be a few steps off.
  testing::AssertionResult Shows(int x, int y, std::uint32_t rgb) const {
    const Pixel is = PixelAt(x, y);
    const Pixel wanted = Pixel::From(Color::Hex(rgb));
    if (std::max({std::abs(is.r - wanted.r), std::abs(is.g - wanted.g), std::abs(is.b - wanted.b)}) <= 6) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << fmt::format("({}, {}) is {:06X}, not {:06X}", x, y, is.Rgb(), rgb);
  }

  Ref<Node> canvas;
  Bitmap shot;
};
