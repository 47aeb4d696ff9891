#pragma once

#include "engine/prelude.h"
#include "engine/widgets/button.h"

namespace kivra::ads {

/// A component that answers the clicks of a button.
class AdsButton : public Component {
 public:
  /// That of its own node when left empty.
  Ref<Button> button;

  /// Sets up a component that has just been attached: names the node after its class and takes the node's button.
  virtual void Reset();

  void OnCreate() override { TakeOwnButton(); }
  void OnFirstFrame() override;

 protected:
  virtual void OnButtonClicked() = 0;
  void TakeOwnButton();
};

/// A button that shows an ad, and can be pressed only while one is ready.
class ShowAdsButton : public AdsButton {
 public:
  /// Optional: one of the two is active at a time.
  Ref<Node> readyNode;
  Ref<Node> notAvailableNode;
  Signal<bool> showAdsCompleted;

 protected:
  void ShowAvailability(bool available);
};

}  // namespace kivra::ads
