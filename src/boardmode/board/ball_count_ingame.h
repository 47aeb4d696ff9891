#pragma once

#include "boardmode/config/game_config.h"
#include "boardmode/game_events.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

namespace Brevano {

/// A ball holder: it shows how many balls are left and carries them over the board. It lives in the world.
class BallCountIngame : public Component {
 public:
  Ref<Text> ballCountText;
  Ref<Image> ballCountImage;
  Ref<Image> glow;
  Ref<Node> arrow;

  Image& BallCountImage() const { return *ballCountImage; }
  bool IsGreen() const { return isGreen; }
  int BallCount() const { return ballCount; }

  void OnBallCountChanged(bool green, int count);
  /// Grows from nothing to `scale`, or shrinks from it and stays active. With no duration it only switches the node.
  void DoShow(bool isShow, float duration = 0, float scale = 1, Callback<> onComplete = {});
  /// Flies to a point of the world, then raises `OnBallAppear`.
  void AppearBall(Vec2 position, Callback<> onComplete = {});

  void OnCreate() override;

 protected:
  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

 private:
  bool isGreen = true;
  int ballCount = 0;
  Tween motion;
};

/// Holds the red balls of a mixed choice while the green ones drop.
class AdditionalBallCountIngame final : public BallCountIngame {
 public:
  void OnCreate() override;
};

}  // namespace Brevano
