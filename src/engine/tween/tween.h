#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/routines/fiber.h"
#include "engine/tween/ease.h"

namespace engine {

class Graphic;
class Node;
namespace detail {
class Track;
}

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

/// A handle on a value that changes over time. The tween plays by itself from the next update on, in game time and
/// with `Ease::OutQuad` unless told otherwise, and reads its start value when it first plays.
///
/// Its target is its owner: it runs on while that is inactive and ends silently when that is destroyed. Every method
/// is safe on an empty handle and on a tween that has ended. `co_await` waits until it has ended, killed or not.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;

  static Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set);
  /// Any value that `Lerp` can blend.
  template <class T>
  static Tween To(Owner owner, std::function<T()> get, std::function<void(T)> set, T to, float seconds) {
    // What it does with the progress refers to the `set` that `begin` holds: small enough then to be kept in place,
    // so that a float tween allocates nothing when it starts or restarts.
    return Custom(std::move(owner), seconds, [get = std::move(get), set = std::move(set), to] {
      return [&set, to, from = get()](float t) { set(t == 1 ? to : Lerp(from, to, t)); };
    });
  }
  /// `begin` runs when the tween first plays, and again when it restarts, and returns what to do with the eased
  /// progress. It is kept in one place for as long as the tween lasts, so what it returns may refer to what it holds.
  static Tween Custom(Owner owner, float seconds, std::function<std::function<void(float)>()> begin);

  // In the world
  static Tween Move(Ref<Node> node, Vec2 to, float seconds);
  static Tween MoveX(Ref<Node> node, float to, float seconds);
  static Tween MoveY(Ref<Node> node, float to, float seconds);
  /// Moves to `to` in `jumps` arcs that rise `height` above the straight line.
  static Tween Jump(Ref<Node> node, Vec2 to, float height, int jumps, float seconds);
  /// From where it stands through `points`, at an even speed.
  static Tween Path(Ref<Node> node, std::vector<Vec2> points, float seconds, PathType type = PathType::Linear);

  // `Node::Position()`, the anchored position of a widget
  static Tween LocalMove(Ref<Node> node, Vec2 to, float seconds);
  static Tween LocalMoveX(Ref<Node> node, float to, float seconds);
  static Tween LocalMoveY(Ref<Node> node, float to, float seconds);
  static Tween LocalJump(Ref<Node> node, Vec2 to, float height, int jumps, float seconds);
  static Tween LocalPath(Ref<Node> node, std::vector<Vec2> points, float seconds, PathType type = PathType::Linear);

  static Tween Scale(Ref<Node> node, Vec2 to, float seconds);
  static Tween Scale(Ref<Node> node, float to, float seconds) { return Scale(std::move(node), Vec2(to), seconds); }
  static Tween ScaleX(Ref<Node> node, float to, float seconds);
  static Tween ScaleY(Ref<Node> node, float to, float seconds);
  /// To an absolute angle, the whole way: 720 is two turns.
  static Tween Rotate(Ref<Node> node, float degrees, float seconds);
  static Tween SizeDelta(Ref<Node> node, Vec2 to, float seconds);

  /// The node with all under it.
  static Tween Fade(Ref<Node> node, float alpha, float seconds);
  static Tween Fade(Ref<Graphic> graphic, float alpha, float seconds);
  static Tween Tint(Ref<Graphic> graphic, Color to, float seconds);

  /// Swings out by `punch` and settles where it began. `vibrato` is swings a second, and `elasticity` how far it swings
  /// back past the start, from 0 to 1.
  static Tween PunchScale(Ref<Node> node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchPosition(Ref<Node> node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Ref<Node> node, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
  /// Trembles less and less, and ends where it began.
  static Tween ShakePosition(Ref<Node> node, float strength, float seconds, int vibrato = 10);
  static Tween ShakeRotation(Ref<Node> node, float degrees, float seconds, int vibrato = 10);

  /// Calls `call` after `seconds` of unscaled time.
  static Tween DelayedCall(Owner owner, float seconds, std::function<void()> call);
  /// Belongs to the callback's owner. A callback kept and handed over again costs nothing to set up.
  static Tween DelayedCall(float seconds, Callback<> call);

  /// An empty timeline to fill with the methods below. The tweens in it keep their eases, delays, callbacks and finite
  /// loops, and play, pause and die with it.
  static Tween Sequence(Owner owner);
  Tween Append(Tween tween) const;
  /// Starts together with what was appended last.
  Tween Join(Tween tween) const;
  Tween Insert(float at, Tween tween) const;
  Tween AppendInterval(float seconds) const;
  /// The call belongs to the sequence's owner.
  Tween AppendCallback(std::function<void()> call) const;
  Tween InsertCallback(float at, std::function<void()> call) const;

  // Settings
  Tween Ease(engine::Ease ease) const;
  Tween Delay(float seconds) const;
  /// Plays `count` times in all, or `kForever`.
  Tween Loops(int count, LoopType type = LoopType::Restart) const;
  Tween Unscaled(bool unscaled = true) const;
  /// Also ends, silently, with `owner`, and counts as one of its tweens in `KillAll`, `PauseAll` and `PlayAll`.
  Tween Link(Owner owner) const;
  Tween OnStart(Owner owner, std::function<void()> call) const;
  Tween OnUpdate(Owner owner, std::function<void()> call) const;
  Tween OnComplete(Owner owner, std::function<void()> call) const { return OnComplete({std::move(owner), call}); }
  Tween OnComplete(Callback<> callback) const;
  /// When it ends, complete or killed.
  Tween OnKill(Owner owner, std::function<void()> call) const;

  // Control
  /// Not ended; it may be paused or still in its delay.
  bool IsActive() const;
  bool IsPlaying() const;
  /// With its loops, without its delay.
  float Duration() const;
  Tween Pause() const;
  Tween Play() const;
  /// With `complete` it first jumps to its end and calls its completion callback.
  void Kill(bool complete = false) const;
  /// Plays it again from the start, as if it had just been made with the same settings and callbacks: it reads its
  /// start values anew. Cheaper than killing it and making another. False, and nothing done, once it has ended.
  bool Restart() const;

  /// The tweens and delayed calls of `target`. A node and the graphics on it are different targets.
  static void KillAll(const Owner& target, bool complete = false);
  static void PauseAll(const Owner& target);
  static void PlayAll(const Owner& target);
  static bool IsTweening(const Owner& target);

  Wait operator co_await() const;

  /// Advances every tween by one frame. For the application.
  static void UpdateAll();

 private:
  explicit Tween(const std::shared_ptr<detail::Track>& track);
  template <class Change>
  Tween With(Change change) const;

  std::weak_ptr<detail::Track> track;
};

}  // namespace engine
