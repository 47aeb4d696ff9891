#pragma once

#include "engine/prelude.h"
#include "engine/screens/view.h"

namespace kivra {

/// A full screen, on the node of an `engine::View`.
class BaseView : public Component {
 public:
  engine::View& View() const;

  /// An override calls this first.
  void OnCreate() override;

 protected:
  /// Reports the view to analytics.
  virtual void OnShow();
  /// When hiding has finished.
  virtual void OnHide() {}
};

}  // namespace kivra
