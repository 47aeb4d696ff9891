#pragma once

#include "engine/widgets/progress_bar.h"
#include "ui/widgets/switcher.h"

namespace kivra {

/// Flips one of the player's settings with each click of the button on its node.
class UIBaseToggle : public Component {
 public:
  // Optional ways of showing the setting
  Ref<ProgressBar> progressor;
  Ref<UISwitcher> switcher;

  virtual bool Value() const = 0;
  virtual void SetValue(bool on) = 0;

  void OnCreate() override;
  void OnFirstFrame() override { UpdateUI(); }

 protected:
  virtual void OnStateChanged(bool /*on*/) {}
  virtual void OnClicked();
  virtual void UpdateUI();
};

class UIMusicToggle : public UIBaseToggle {
 public:
  bool Value() const override;
  void SetValue(bool on) override;

 protected:
  void OnStateChanged(bool on) override;
};

class UISoundToggle : public UIBaseToggle {
 public:
  bool Value() const override;
  void SetValue(bool on) override;

 protected:
  void OnStateChanged(bool on) override;
};

class UIHapticToggle : public UIBaseToggle {
 public:
  bool Value() const override;
  void SetValue(bool on) override;
};

}  // namespace kivra
