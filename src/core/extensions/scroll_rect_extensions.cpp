/*
 * Scrolls a view's content to bring a chosen node to the viewport's pivot. `SmoothScrollTo` works
 * the destination out from world positions and keeps it within the content's ends, while `SnapTo`
 * uses local positions and no limits. Both bring the layout up to date before they read positions,
 * then hand the destination to `Slide`, which sets or animates it. The overloads that take a name
 * look up the child and pass it on.
 */
#include "core/extensions/scroll_rect_extensions.h"

#include "engine/widgets/layout_groups.h"
#include "engine/widgets/scroll_view.h"

namespace ScrollRectExtensions {
namespace {

/// The bounds cross when the content is smaller than the viewport, which rules out `std::clamp`.
float Limit(float value, float spare, float pivot) {
  // With 300 to spare the range is -150 to 150 for pivot 0.5, and 0 to 300 for pivot 1.
  const float lower = spare * (pivot - 1);
  return value < lower ? lower : std::min(value, spare * pivot);
}

Vec2 LeadingPadding(const Node& content) {
  const Ref<RowLayout> row = content.Get<RowLayout>();
  const Ref<ColumnLayout> column = content.Get<ColumnLayout>();
  // The top padding is negated because y grows upwards. A content without the matching layout adds
  // 0.
  return {row ? row->padding.left : 0, column ? -column->padding.top : 0};
}

Vec2 PositionThatShows(const Node& content, const Node& viewport, const Node& target) {
  // Both points are taken in the viewport's space, so their difference is where the content must
  // be for the target to land on the pivot: content at y 0 and target at -200 give 200.
  Vec2 position = viewport.WorldToLocal(content.WorldPosition()) - viewport.WorldToLocal(target.WorldPosition());
  position += LeadingPadding(content);

  // The limits hold for a viewport whose pivot matches the content's; this makes up for any other.
  const Vec2 origin = (content.Pivot() - viewport.Pivot()) * viewport.Size();
  // For a content pivot of 1, a viewport pivot of 0.5 and a viewport height of 400, `origin.y` is
  // 200. It is taken off before the limits apply and added back after.
  const Vec2 spare = content.Size() - viewport.Size();
  position -= origin;
  return origin + Vec2(Limit(position.x, spare.x, content.Pivot().x), Limit(position.y, spare.y, content.Pivot().y));
}

void Slide(ScrollView& scrollRect, Vec2 to, float duration, Ease ease) {
  // Ends any scrolling still under way, which would otherwise move the content as well.
  scrollRect.StopMovement();
  Node& content = *scrollRect.content;
  if (duration == 0) {
    content.SetLocalPosition(to);
    return;
  }
  // Each step is rounded to whole units; a duration of 0 sets the position unrounded.
  Tween::To<Vec2>(
      content, [&content] { return content.LocalPosition(); },
      [&content](Vec2 position) { content.SetLocalPosition(glm::round(position)); }, to, duration)
      .Ease(ease);
}

}  // namespace

void SmoothScrollTo(ScrollView& scrollRect, const Node& target, float duration) {
  Layout::Update();
  Slide(scrollRect, PositionThatShows(*scrollRect.content, scrollRect.Viewport(), target), duration, Ease::OutQuad);
}

void SmoothScrollTo(ScrollView& scrollRect, std::string_view childName, float duration) {
  if (const Ref<Node> child = scrollRect.content->Find(childName)) SmoothScrollTo(scrollRect, *child, duration);
}

void SmoothScrollTo(ScrollView& scrollRect, const Node& target, Vec2, Vec2, float duration) {
  SmoothScrollTo(scrollRect, target, duration);
}

void ScrollTo(ScrollView& scrollRect, std::string_view childName, float duration) {
  if (const Ref<Node> child = scrollRect.content->Find(childName)) SnapTo(scrollRect, *child, duration);
}

void SnapTo(ScrollView& scrollRect, const Node& target, float duration) {
  SnapTo(scrollRect, target, Vec2(0), Vec2(0), duration);
}

void SnapTo(ScrollView& scrollRect, const Node& target, Vec2 offset, Vec2 fixedAxis, float duration) {
  Layout::Update();
  // `target.LocalPosition()` counts from the target's own parent, so the sum is meant for a direct
  // child of the content.
  const Vec2 free =
      offset + LeadingPadding(*scrollRect.content) - scrollRect.Viewport().LocalPosition() - target.LocalPosition();
  Slide(scrollRect, {fixedAxis.x > 0 ? 0 : free.x, fixedAxis.y > 0 ? 0 : free.y}, duration, Ease::Linear);
}

}  // namespace ScrollRectExtensions
