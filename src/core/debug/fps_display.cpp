/*
 * Draws two lines of figures over a half-transparent box. `OnCreate` builds the canvas and keeps
 * the two texts, which `OnFrame` then rewrites in each frame.
 */
#include "core/debug/fps_display.h"

#include "core/debug/render_scaler.h"
#include "core/extensions/rect_transorm_ext.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"

namespace {

constexpr float kSmoothing = 0.1f;
constexpr float kBoxWidth = 350;

Text& AddLine(Node& canvas, int index, float height) {
  Node& row = canvas.AddChild("Line");
  RectTransormExt::TopStretch(row, height, -index * height);
  Text& text = row.Add<Text>("", height);
  text.align = HorizontalAlign::Right;
  text.color = {1, 1, 0, 1};
  text.shrinkToFit = false;
  return text;
}

}  // namespace

void FPSDisplay::OnCreate() {
  // Whole-number arithmetic drops the fraction: a screen 1080 high gives 2160 / 140, so 15.
  const auto lineHeight = static_cast<float>(static_cast<int>(Screen::Size().y) * 2 / 140);
  Node& canvas = Canvas::Create(*node, "Canvas", {SortingLayer::System});
  Node& box = canvas.AddChild("Box");
  RectTransormExt::TopRight(box, {kBoxWidth, lineHeight * line});
  box.Add<Image>().color = Color::Black().WithAlpha(0.5f);
  timing = AddLine(canvas, 0, lineHeight);
  resolution = AddLine(canvas, 1, lineHeight);
}

void FPSDisplay::OnFrame() {
  // Each frame closes a tenth of the gap, so after a steady 20 ms, one frame of 30 ms shows as 21.
  // Unscaled time keeps slow motion out of the figure.
  deltaTime = Lerp(deltaTime, Time::UnscaledDelta(), kSmoothing);
  timing->SetText(Format("{0:.1f} ms {1:.0f}/{2} fps", deltaTime * 1000, 1 / deltaTime, targetFrameRate));
  const Pixels drawn = RenderScaler::CurrentResolution();
  resolution->SetText(Format("({0},{1})|{2} DPI", drawn.x, drawn.y, Screen::Dpi()));
}
