#pragma once

#include <vector>

#include "engine/widgets/button.h"
#include "ui/widgets/switch_targets.h"

namespace kivra {

/// On or off. It shows its state on its targets in its first frame and at every change.
class UISwitcher : public Component {
 public:
  explicit UISwitcher(bool on = false) : on(on) {}

  std::vector<Ref<UISwitchTarget>> targets;
  /// When false, `Toggle` only ever switches on.
  bool SelfOff = true;
  /// After the targets have changed.
  Signal<bool> OnSwitched;

  bool On() const { return on; }
  void SetOn(bool value);
  void Toggle() { SetOn(!on || !SelfOff); }

  void OnFirstFrame() override { ShowOnTargets(); }

 private:
  void ShowOnTargets();

  bool on;
};

/// Toggles with each click. Its targets keep the look they were built with until the first change.
class UISwitcherButton : public UISwitcher {
 public:
  using UISwitcher::UISwitcher;

  /// The one on this node unless it is set.
  Ref<Button> button;

  void OnFirstFrame() override;
};

/// Keeps at most one of the switchers on and under its node on.
class UISwitcherGroup : public Component {
 public:
  Ref<UISwitcher> SwitcherOn() const { return switcherOn; }

  void OnFirstFrame() override;

 private:
  void OnMemberSwitched(UISwitcher& member);

  Ref<UISwitcher> switcherOn;
};

}  // namespace kivra
