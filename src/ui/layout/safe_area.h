#pragma once

#include <array>

#include "engine/prelude.h"

namespace kivra {

/// Keeps its node, a panel over the whole screen, clear of notches and rounded corners.
class SafeArea : public Component {
 public:
  enum class SimDevice { None, iPhoneX, iPhoneXsMax };

  // Safe areas to try layouts with, as shares of the screen: portrait, then landscape.
  static constexpr std::array<Rect, 2> NSA_iPhoneX{
      {{{0, 0.04187192f}, {1, 0.9039409f}}, {{0.054187194f, 0.056f}, {0.89162564f, 0.944f}}}};
  static constexpr std::array<Rect, 2> NSA_iPhoneXsMax{
      {{{0, 0.03794643f}, {1, 0.9129464f}}, {{0.04910714f, 0.050724637f}, {0.90178573f, 0.9492754f}}}};
  /// For previews only: the panel always goes by the screen's own safe area.
  SimDevice Sim = SimDevice::None;

  bool conformX = true;
  bool conformY = true;
  Signal<> onApplied;

  /// Off also drops the right inset.
  bool ApplyTop() const { return applyTop; }
  void SetApplyTop(bool apply);
  /// Off also drops the left inset.
  bool ApplyBottom() const { return applyBottom; }
  void SetApplyBottom(bool apply);

  Node& Panel() const { return *node; }
  /// Whether the area leaves a margin at the top or the bottom.
  bool ApplyingSafeArea() const { return applyingSafeArea; }
  static Rect GetSafeArea();
  void ForceRefresh();

  void OnCreate() override { Refresh(); }
  void OnFrame() override { Refresh(); }

 private:
  void Refresh();
  void Apply(Rect area);

  bool applyTop = true;
  bool applyBottom = true;
  bool applyingSafeArea = false;
  Rect lastSafeArea;
};

/// Stretches a child of a `SafeArea` panel back out to the edges of the screen.
class InvertSafeArea : public Component {
 public:
  /// Keeps the anchors, and widens the node by its own height.
  bool squareRatio = false;
  /// The nearest one above unless it is set.
  Ref<SafeArea> ParentSafeArea;

  void Apply();

  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace kivra
