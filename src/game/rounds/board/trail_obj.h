#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"

class TrailObj;

/// One fading copy of a ball, left where the ball was. Its trail ages it.
///
/// Aligned, so that what a frame reads of it is two cache lines and not three.
class alignas(64) TrailObjPooling final : public Component {
 public:
  Ref<Image> mRenderer;
  Color mStartColor;
  Color mEndColor;
  bool mbInUse = false;
  /// In the world.
  Vec2 mPosition{0};

  ~TrailObjPooling() override;

  /// Makes it fade from a strong `color` to a faint one.
  void SetFade(Color color);
  /// Hides it and hands it back to its trail.
  void Retire();
  /// A frame of `seconds` of its life while it is in use: it keeps its place in the world and fades. `worldToTrail` is
  /// the inverse of its trail's transform.
  void Age(float seconds, const Affine& worldToTrail);

  void OnCreate() override { mRenderer->SetEnabled(false); }

 private:
  friend class TrailObj;

  void Initiate(float displayTime, Sprite sprite, Vec2 position, Color color);

  float mDisplayTime = 0;
  float mTimeDisplayed = 0;
  Ref<TrailObj> mSpawner;
};

/// A trail of pooled copies of a ball's sprite.
class TrailObj final : public Component {
 public:
  Ref<Image> mLeadingSprite;
  int mTrailSegments = 10;
  /// The seconds that a segment lasts.
  float mTrailTime = 0.32f;
  /// Carries a `TrailObjPooling`.
  Template mTrailObject;
  bool mbEnabled = false;

  /// Either way the segments on show vanish.
  void SetEnabled(bool enabled);
  void ForceSetColor(Color color);

  void OnFirstFrame() override;
  void OnFrame() override;
  /// Ages the segments: a hook of their own each would visit a thousand idle ones a frame under a pile of balls.
  void OnLateFrame() override;

 private:
  friend class TrailObjPooling;

  /// Takes back a segment that was in use, to be made again after those handed back before it.
  void RemoveTrailObject(TrailObjPooling& obj);
  /// A segment that goes before its trail takes itself out.
  void Forget(const TrailObjPooling& obj);

  float mSpawnInterval = 0;
  float mSpawnTimer = 0;
  /// The segments, the trail's own children, made once. Each takes itself out as it goes, so that a frame reaches them
  /// without a handle: under a pile of balls the handles' checks were most of the trail's time.
  std::vector<TrailObjPooling*> trailObjs;
  /// Where ageing a segment reads beyond the segment itself, in the order of `trailObjs`: kept here, its node and
  /// picture are asked for ahead of its turn without waiting for the segment to come in first.
  struct Reach {
    Node* node;
    Ref<Image> picture;
  };
  std::vector<Reach> reach;
  /// Those not in use, as a ring over room kept from the start, so that making one and handing it back allocate
  /// nothing.
  std::vector<TrailObjPooling*> mTrailObjectsNotInUse;
  std::size_t firstNotInUse = 0;
  std::size_t notInUseCount = 0;
  /// Those in use, oldest first.
  std::vector<TrailObjPooling*> mTrailObjectsInUse;
};
