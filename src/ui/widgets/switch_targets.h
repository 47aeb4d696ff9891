#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

namespace kivra {

/// One way of showing the state of a `UISwitcher`.
class UISwitchTarget : public Component {
 public:
  bool On() const { return isOn; }
  /// An override calls this too.
  virtual void SetOn(bool value) { isOn = value; }

 private:
  bool isOn = false;
};

class UISwitchColorTarget : public UISwitchTarget {
 public:
  Color on = Color::White();
  Color off{1, 0, 0, 1};
  /// The one on this node unless it is set.
  Ref<Graphic> image;

  void SetOn(bool value) override;
};

/// Changes the picture of the image on its node.
class UISwitchImageTarget : public UISwitchTarget {
 public:
  Sprite on;
  Sprite off;

  void SetOn(bool value) override;
};

/// Changes the text on its node, if there is one. For a localised text the two are terms.
class UISwitchTextTarget : public UISwitchTarget {
 public:
  std::string on;
  std::string off;

  void SetOn(bool value) override;
};

/// Keeps one of two nodes active; either may be left out.
class UISwitchNodeTarget : public UISwitchTarget {
 public:
  Ref<Node> on;
  Ref<Node> off;

  void SetOn(bool value) override;
};

}  // namespace kivra
