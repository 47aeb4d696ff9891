#pragma once

#include "engine/prelude.h"

/// A demonstration that plays over and over, in game time, while its node is active.
class TutorialPage : public Component {
 public:
  /// Starts again from the beginning. The last step of every demonstration.
  void ResetTut() {
    Restore();
    StopAllRoutines();
    BeginTutorial();
  }

  void OnEnable() override { ResetTut(); }

 protected:
  /// Puts back the state that a loop starts from.
  virtual void Restore() = 0;
  virtual Routine BeginTutorial() = 0;
};
