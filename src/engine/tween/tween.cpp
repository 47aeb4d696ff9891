#include "engine/tween/tween.h"

#include "engine/base/services.h"
#include "engine/time/time.h"
#include "engine/tween/track.h"

namespace engine {
namespace {

using detail::Track;

AppLocal<std::vector<std::shared_ptr<Track>>> tracks;
/// The tracks that ended in a frame, until they are freed. Kept from frame to frame with its room.
AppLocal<std::vector<std::shared_ptr<Track>>> ended;

/// How many tracks ahead of the one that plays a walk asks for the owner's life block, and twice as far the track.
/// Both lie anywhere on the heap, and most tracks do little in a frame, so each would otherwise wait on memory.
constexpr std::size_t kReadAhead = 4;

/// Goes by index: a callback may start more tweens, and those are left out. With a `target`, only its tracks: whose a
/// track is, is asked before whether it is alive, since most are someone else's and their owners need not be read.
template <class Visit>
void ForEachTrack(Visit visit, const Owner* target = nullptr) {
  auto& all = *tracks;
  for (std::size_t i = 0, count = all.size(); i < count; ++i) {
    if (i + 2 * kReadAhead < count) __builtin_prefetch(all[i + 2 * kReadAhead].get());
    if (i + kReadAhead < count) __builtin_prefetch(all[i + kReadAhead]->GetOwner().Life());
    Track& track = *all[i];
    if (!track.nested && (!target || track.BelongsTo(*target)) && track.IsActive()) visit(track);
  }
}

template <class Visit>
void ForEachTrackOf(const Owner& target, Visit visit) {
  ForEachTrack(visit, &target);
}

/// A tween that throws would throw again every frame, so that ends it.
template <class Play>
void PlayOrKill(Track& track, Play play) {
  try {
    play();
  } catch (...) {
    LogEscapedException(track.GetOwner());
    track.Kill(/*complete=*/false);
  }
}

}  // namespace

Tween::Tween(const std::shared_ptr<Track>& track) : track(track) {}

template <class Change>
Tween Tween::With(Change change) const {
  if (const auto state = track.lock(); state && state->IsActive()) change(*state);
  return *this;
}

Tween Tween::Custom(Owner owner, float seconds, std::function<std::function<void(float)>()> begin) {
  return Tween(tracks->emplace_back(std::make_shared<Track>(std::move(owner), seconds, std::move(begin))));
}

Tween Tween::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set) {
  return To<float>(std::move(owner), [from] { return from; }, std::move(set), to, seconds);
}

Tween Tween::DelayedCall(Owner owner, float seconds, std::function<void()> call) {
  // Set up in place: a pile of balls makes one for each sound it plays.
  auto track = std::make_shared<Track>(owner, seconds, nullptr);
  track->unscaled = true;
  track->onComplete = {std::move(owner), std::move(call)};
  return Tween(tracks->emplace_back(std::move(track)));
}

Tween Tween::Sequence(Owner owner) { return Custom(std::move(owner), 0, nullptr); }

Tween Tween::Insert(float at, Tween tween) const {
  auto part = tween.track.lock();
  if (!IsActive()) tween.Kill();
  return With([&](Track& sequence) {
    if (part) sequence.Insert(at, std::move(part));
  });
}

Tween Tween::Append(Tween tween) const {
  return With([](Track& sequence) { sequence.lastAppendedAt = sequence.seconds; }).Join(std::move(tween));
}

Tween Tween::Join(Tween tween) const {
  const auto sequence = track.lock();
  return Insert(sequence ? sequence->lastAppendedAt : 0, std::move(tween));
}

Tween Tween::AppendInterval(float seconds) const {
  return With([seconds](Track& sequence) {
    sequence.lastAppendedAt = sequence.seconds;
    sequence.seconds += std::max(seconds, 0.f);
  });
}

Tween Tween::AppendCallback(std::function<void()> call) const {
  return With([&](Track& sequence) { Append(DelayedCall(sequence.GetOwner(), 0, std::move(call))); });
}

Tween Tween::InsertCallback(float at, std::function<void()> call) const {
  return With([&](Track& sequence) { Insert(at, DelayedCall(sequence.GetOwner(), 0, std::move(call))); });
}

Tween Tween::Ease(engine::Ease ease) const {
  return With([=](Track& state) { state.ease = ease; });
}

Tween Tween::Delay(float seconds) const {
  return With([=](Track& state) { state.delay = std::max(seconds, 0.f); });
}

Tween Tween::Loops(int count, LoopType type) const {
  return With([=](Track& state) {
    state.loops = count;
    state.loopType = type;
  });
}

Tween Tween::Unscaled(bool unscaled) const {
  return With([=](Track& state) { state.unscaled = unscaled; });
}

Tween Tween::Link(Owner owner) const {
  return With([&](Track& state) { state.Link(std::move(owner)); });
}

Tween Tween::OnStart(Owner owner, std::function<void()> call) const {
  return With([&](Track& state) { state.onStart = {std::move(owner), std::move(call)}; });
}

Tween Tween::OnUpdate(Owner owner, std::function<void()> call) const {
  return With([&](Track& state) { state.onUpdate = {std::move(owner), std::move(call)}; });
}

Tween Tween::OnComplete(Callback<> callback) const {
  return With([&](Track& state) { state.onComplete = std::move(callback); });
}

Tween Tween::OnKill(Owner owner, std::function<void()> call) const {
  return With([&](Track& state) { state.onKill = {std::move(owner), std::move(call)}; });
}

bool Tween::IsActive() const {
  const auto state = track.lock();
  return state && state->IsActive();
}

bool Tween::IsPlaying() const { return IsActive() && !track.lock()->paused; }

float Tween::Duration() const { return IsActive() ? track.lock()->TotalSeconds() : 0; }

Tween Tween::Pause() const {
  return With([](Track& state) { state.paused = true; });
}

Tween Tween::Play() const {
  return With([](Track& state) { state.paused = false; });
}

void Tween::Kill(bool complete) const {
  With([=](Track& state) { PlayOrKill(state, [&] { state.Kill(complete); }); });
}

bool Tween::Restart() const {
  const auto state = track.lock();
  if (!state || !state->IsActive()) return false;
  state->Restart();
  return true;
}

void Tween::KillAll(const Owner& target, bool complete) {
  ForEachTrackOf(target, [=](Track& state) { PlayOrKill(state, [&] { state.Kill(complete); }); });
}

void Tween::PauseAll(const Owner& target) {
  ForEachTrackOf(target, [](Track& state) { state.paused = true; });
}

void Tween::PlayAll(const Owner& target) {
  ForEachTrackOf(target, [](Track& state) { state.paused = false; });
}

bool Tween::IsTweening(const Owner& target) {
  bool found = false;
  ForEachTrackOf(target, [&](Track&) { found = true; });
  return found;
}

Wait Tween::operator co_await() const {
  return Until([tween = *this] { return !tween.IsActive(); });
}

void Tween::UpdateAll() {
  const float gameDelta = Time::Delta();
  const float unscaledDelta = Time::UnscaledDelta();
  ForEachTrack([=](Track& state) {
    if (!state.paused) PlayOrKill(state, [&] { state.Advance(state.unscaled ? unscaledDelta : gameDelta); });
  });

  // Freed outside the list, since what a callback captured may touch tweens as it goes.
  auto& done = *ended;
  for (auto& state : *tracks) {
    if (state->nested || !state->IsActive()) done.push_back(std::move(state));
  }
  std::erase(*tracks, nullptr);
  done.clear();
}

}  // namespace engine
