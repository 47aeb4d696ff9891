#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::detail {

/// The state behind a `Tween`: one changing value, or a timeline of other tracks.
class Track {
 public:
  using Apply = std::function<void(float)>;

  Track(Owner owner, float seconds, std::function<Apply()> begin);

 private:
  // First, since every frame asks whether a track is still active: a frame walks every track and finds each one, and
  // its owner, out of the cache.
  Owner owner;
  std::vector<Owner> links;
  bool started = false;
  bool ended = false;

 public:
  /// One play, and all of them; the latter is infinite for endless loops.
  float seconds;
  float TotalSeconds() const;

  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool nested = false;
  Callback<> onStart, onUpdate, onComplete, onKill;

  const Owner& GetOwner() const { return owner; }
  void Link(Owner other) { links.push_back(std::move(other)); }
  bool BelongsTo(const Owner& target) const;
  bool IsActive() const;

  void Insert(float at, std::shared_ptr<Track> part);
  /// Where the part that was appended last begins.
  float lastAppendedAt = 0;

  void Advance(float deltaSeconds);
  /// Started, and nothing left to do before its end but count the time: no value, part or update callback, and no
  /// link, pause or nesting that could change how it counts. A walk may then count its time apart and leave it unread.
  bool OnlyWaits() const;
  /// The time past its delay at which it stops only waiting.
  float WaitsUntil() const;
  double Elapsed() const { return elapsed; }
  /// Takes back the time counted apart while it only waited, as though it had counted each frame itself.
  void CatchUp(double elapsedSeconds);
  /// While a walk counts its time apart; whatever changes the track must first hand its time back.
  bool countedApart = false;

  void Kill(bool complete);
  /// Back to before its first play.
  void Restart();

 private:
  struct Part {
    float at;
    std::shared_ptr<Track> track;
  };

  /// Shows the track as it is `time` seconds after its delay. False once it is at its end.
  bool Seek(float time);
  /// Seeks a started track that has nothing to show before its end, when `time` is short of it. False otherwise.
  bool WaitsOnly(float time);
  void Show(float time, bool backwards);
  void Rewind();

  /// Never moved nor replaced: what it returned, `apply`, may refer to what it holds.
  std::function<Apply()> begin;
  Apply apply;
  std::vector<Part> parts;

  double elapsed = 0;
  /// The last time sought, or below zero before the first.
  float position = -1;
  int loop = 0;
};

}  // namespace engine::detail
