#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"

// What the fixed parts of a board do to the balls that touch them.

/// A light's fade after a flash. A pile of balls touches pins at every step, too often to look for the fade or to make
/// another callback each time.
struct Flashing {
  Tween fade;
  /// Belongs to the light.
  Callback<> putOut;
};

/// A slot's opening: takes a ball out of play and raises `GameEvent::ballReachBottom`.
class BottomTrigger final : public Component {
 public:
  int indexHole = 0;

  void OnTriggerEnter(Collider& other) override;
};

/// Kicks a ball aside and takes it out of play uncounted.
class BottomDrop final : public Component {
 public:
  int indexHole = 0;

  void OnTriggerEnter(Collider& other) override;
};

/// A slot's floor: raises `GameEvent::ballReachGround` for a ball that is out of play.
class GroundTrigger final : public Component {
 public:
  int indexHole = 0;

  void OnTriggerEnter(Collider& other) override;
};

/// Throws a ball back from a wall.
class EdgeTrigger final : public Component {
 public:
  /// 1 throws to the right, -1 to the left.
  int side = 1;
  /// Optional; lights up at each throw.
  Ref<Image> flash;

  void OnTriggerEnter(Collider& other) override;

 private:
  Flashing flashing;
};

/// Flashes at every touch, and sounds once for each ball in a row.
class CirclePin final : public Component {
 public:
  Ref<Image> flash;

  void OnTriggerEnter(Collider& other) override;

 private:
  Flashing flashing;
  Ref<Node> lastBallHit;
};

/// Closes a slot while its node is active.
class LockCell final : public Component {
 public:
  Ref<Node> leftRedLine;
  Ref<Node> rightRedLine;

  void DisplayRedLine(bool isdisplay);

  void OnEnable() override;
};
