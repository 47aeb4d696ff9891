/*
 * Plays motions by name in two ways. `Animator` replaces its one tween at each `Play`, and
 * remembers flags and a trigger that `OnEnable` turns into the state to begin with. `TweenPlayer`
 * gives each clip its own tween, so several can run side by side.
 */
#include "engine/tween/animator.h"

namespace engine {

Animator& Animator::AddState(std::string name, Motion motion) {
  states[std::move(name)] = std::move(motion);
  return *this;
}

void Animator::Play(const std::string& state) {
  const auto found = states.find(state);
  if (found == states.end() || !IsActiveAndEnabled()) return;
  playing.Kill();
  const auto& [name, motion] = *found;
  current = name;
  const Tween tween = motion();
  // A mere pose ends too, but never inside this call.
  playing = tween.IsActive() ? tween : Tween::Sequence(this);
  playing.Link(this).OnComplete(this, [this, name] { onStateEnded.Raise(name); });
}

void Animator::SetTrigger(const std::string& state) {
  if (IsActiveAndEnabled()) return Play(state);
  pendingTrigger = state;
}

void Animator::SetFlag(const std::string& state, bool set) {
  if (set) {
    // Setting a flag again does not restart its state. While the component is not running, `Play`
    // does nothing, but the flag remains for `OnEnable` to find.
    if (flags.insert(state).second) Play(state);
  } else if (flags.erase(state) > 0 && current == state) {
    PlayRestingState();
  }
}

void Animator::Stop() {
  playing.Kill();
  current.clear();
}

// The exchange empties the trigger, so it decides one enabling only.
void Animator::OnEnable() { pendingTrigger.empty() ? PlayRestingState() : Play(std::exchange(pendingTrigger, {})); }

void Animator::OnDisable() { Stop(); }

void Animator::PlayRestingState() {
  Stop();
  // The set is sorted, so with "run" and "jump" both set, "jump" plays.
  Play(flags.empty() ? defaultState : *flags.begin());
}

TweenPlayer& TweenPlayer::Add(std::string id, Motion motion, std::function<void()> rewind) {
  clips.push_back({std::move(id), std::move(motion), std::move(rewind), {}});
  return *this;
}

void TweenPlayer::Play(const std::string& id) {
  for (Clip& clip : clips) {
    if (!clip.Matches(id) || clip.tween.IsActive()) continue;
    clip.tween = clip.motion().Link(this).OnComplete(this, [this, ended = clip.id] { onComplete.Raise(ended); });
  }
}

void TweenPlayer::Rewind(const std::string& id) {
  for (const Clip& clip : clips) {
    if (!clip.Matches(id)) continue;
    // Killed first, so that the tween cannot write over what `rewind` puts back.
    clip.tween.Kill();
    if (clip.rewind) clip.rewind();
  }
}

void TweenPlayer::Restart(const std::string& id) {
  // Also ends active tweens, which `Play` would otherwise skip.
  Rewind(id);
  Play(id);
}

bool TweenPlayer::IsPlaying(const std::string& id) const {
  return std::ranges::any_of(clips, [&](const Clip& clip) { return clip.Matches(id) && clip.tween.IsPlaying(); });
}

void TweenPlayer::OnEnable() {
  if (playOnEnable) Restart();
}

}  // namespace engine
