#pragma once

#include <algorithm>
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
  /// Takes the float at `value` to `to`, from what it holds when the track first plays.
  Track(Owner owner, float seconds, float* value, float to);

  // What a frame reads of a track comes first, up to `onUpdate`: a walk asks for those lines ahead (`Prefetch`), since
  // every track lies on its own on the heap and most do little in a frame.
 private:
  // Whether it is active, and whether a walk plays it, are read first of all, and by the sweep that ends a frame.
  Owner owner;
  bool started = false;
  bool ended = false;

 public:
  bool nested = false;
  bool paused = false;
  bool unscaled = false;
  /// While a walk counts its time apart; whatever changes the track must first hand its time back.
  bool countedApart = false;

 private:
  std::vector<Owner> links;
  double elapsed = 0;
  /// The last time sought, or below zero before the first.
  float position = -1;
  int loop = 0;

 public:
  /// One play, and all of them; the latter is infinite for endless loops.
  float seconds;
  float TotalSeconds() const;

  float delay = 0;
  int loops = 1;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;

 private:
  /// A fade's alpha, set in place rather than through `apply`, with `from` read when it first plays.
  float* value = nullptr;
  float from = 0;
  float to = 0;
  Apply apply;

  struct Part {
    float at;
    std::shared_ptr<Track> track;
  };
  std::vector<Part> parts;

 public:
  Callback<> onUpdate;
  Callback<> onStart, onComplete, onKill;

  const Owner& GetOwner() const { return owner; }
  void Link(Owner other) { links.push_back(std::move(other)); }
  bool BelongsTo(const Owner& target) const;
  bool IsActive() const {
    return !ended && owner.IsAlive() && std::all_of(links.begin(), links.end(), std::mem_fn(&Owner::IsAlive));
  }

  /// Asks for the lines that a frame reads, ahead of a walk that reaches the track soon. Reads nothing.
  void Prefetch() const {
    const auto* first = reinterpret_cast<const char*>(this);
    const auto* last = reinterpret_cast<const char*>(&onUpdate + 1) - 1;
    for (const char* line = first; line < last; line += 64) __builtin_prefetch(line);
    __builtin_prefetch(last);
  }
  /// Asks for what a fade sets. Reads the track's first lines, so only once `Prefetch` has had time.
  void PrefetchValue() const {
    if (value) __builtin_prefetch(value, 1);
  }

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

  void Kill(bool complete);
  /// Back to before its first play.
  void Restart();

 private:
  /// Shows the track as it is `time` seconds after its delay. False once it is at its end.
  bool Seek(float time);
  /// Seeks a started track that has nothing to show before its end, when `time` is short of it. False otherwise.
  bool WaitsOnly(float time);
  bool ShowsNothing() const { return !begin && !value; }
  void Show(float time, bool backwards);
  /// Sets the value at the eased progress `t`.
  void Set(float t);
  void Rewind();

  /// Never moved nor replaced: what it returned, `apply`, may refer to what it holds.
  std::function<Apply()> begin;
};

/// Makes a track in the block of one freed before, where one is kept.
std::shared_ptr<Track> MakeTrack(Owner owner, float seconds, std::function<Track::Apply()> begin);
std::shared_ptr<Track> MakeTrack(Owner owner, float seconds, float* value, float to);
/// Puts a new track in the walk of every frame.
const std::shared_ptr<Track>& Listed(std::shared_ptr<Track> track);

}  // namespace engine::detail
