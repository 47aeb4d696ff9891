#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

/// Sets the first pose and starts the movement. Its tween's `OnComplete` belongs to the component that plays it.
using Motion = std::function<Tween()>;

/// Named states, one playing at a time, and only while the component is running.
class Animator : public Component {
 public:
  /// Played when the component is enabled and when the flag of the playing state is cleared, unless a flag is set.
  std::string defaultState;

  /// From `Emit`.
  Signal<const std::string&> onEvent;
  /// A state has played to its end.
  Signal<const std::string&> onStateEnded;

  /// A motion that only sets a pose returns an empty tween.
  Animator& AddState(std::string name, Motion motion);
  /// From the start. An unknown state is ignored.
  void Play(const std::string& state);
  /// Plays the state of that name, now or as soon as the component runs.
  void SetTrigger(const std::string& state);
  /// The state of that name plays while its flag is set.
  void SetFlag(const std::string& state, bool set);
  bool Flag(const std::string& state) const { return flags.contains(state); }
  /// The state played last; empty after a stop.
  const std::string& State() const { return current; }
  void Stop();

  /// For motions to mark a moment: `.AppendCallback([&animator] { animator.Emit("Landed"); })`.
  void Emit(const std::string& event) const { onEvent.Raise(event); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayRestingState();

  std::map<std::string, Motion> states;
  std::set<std::string> flags;
  std::string current;
  std::string pendingTrigger;
  Tween playing;
};

/// Tweens that a scene sets up and behaviour starts by id. They run on while the node is inactive.
/// Several may share an id, and the empty id stands for all.
class TweenPlayer : public Component {
 public:
  bool playOnEnable = false;
  /// With the id of the tween that has played to its end.
  Signal<const std::string&> onComplete;

  /// `rewind` puts back what the motion changes.
  TweenPlayer& Add(std::string id, Motion motion, std::function<void()> rewind = {});
  /// Starts those that are not playing.
  void Play(const std::string& id = {});
  /// Stops them and returns to their start.
  void Rewind(const std::string& id = {});
  void Restart(const std::string& id = {});
  bool IsPlaying(const std::string& id = {}) const;

  void OnEnable() override;

 private:
  struct Clip {
    std::string id;
    Motion motion;
    std::function<void()> rewind;
    Tween tween;

    bool Matches(const std::string& wanted) const { return wanted.empty() || wanted == id; }
  };

  std::vector<Clip> clips;
};

}  // namespace engine
