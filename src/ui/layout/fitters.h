#pragma once

#include "engine/prelude.h"
#include "engine/widgets/layout_groups.h"

/// Makes its node, stretched along the canvas's long side, as long across too, and centres it.
class KeepSquareRatio : public Component {
 public:
  bool isHorizontalScreen = false;

  void OnLateFrame() override;

 private:
  Vec2 appliedSize{-1};
};

namespace kivra {

/// A size fitter that may be changed from inside a layout pass: the rebuild then waits for the next frame.
class FixContentSizeFitter : public SizeFitter {
 public:
  using FitMode = Fit;
  using SizeFitter::SizeFitter;

  FitMode HorizontalFit() const { return horizontal; }
  void SetHorizontalFit(FitMode mode) { Change(horizontal, mode); }
  FitMode VerticalFit() const { return vertical; }
  void SetVerticalFit(FitMode mode) { Change(vertical, mode); }

  void SetDirty() override;

 private:
  void Change(FitMode& fit, FitMode mode);
  Routine MarkNextFrame();
};

/// A grid that aligns its last, partial line by itself.
class GridLayoutGroupExt : public GridLayout {
 protected:
  int AlignedLength(int cellsInLine, int /*cellsInFullLine*/) const override { return cellsInLine; }
};

}  // namespace kivra
