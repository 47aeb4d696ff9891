#include "engine/tween/tween.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>

#include "engine/base/services.h"
#include "engine/time/time.h"
#include "engine/tween/track.h"

namespace engine {
namespace {

using detail::Track;

/// A track in the walk of every frame. Most tracks under a pile of balls are delayed calls that only wait for their
/// ends: while one does, the walk counts its time here, with the same arithmetic as the track, and reads only its
/// owner's life block, instead of the track's own lines on the heap.
struct Entry {
  std::shared_ptr<Track> track;
  /// The owner's, which a track keeps for as long as it lasts.
  const detail::Life* life;
  bool countedApart = false;
  bool unscaled = false;
  // While counted apart, what the track holds as it stands.
  float delay = 0;
  float waitsUntil = 0;
  double elapsed = 0;
};

AppLocal<std::vector<Entry>> tracks;
/// The tracks that ended in a frame, until they are freed. Kept from frame to frame with its room.
AppLocal<std::vector<std::shared_ptr<Track>>> ended;

/// How many tracks ahead of the one that plays a walk asks for the owner's life block and what a fade sets, and twice
/// as far the track. All lie anywhere on the heap, and most tracks do little in a frame, so each would otherwise wait
/// on memory.
constexpr std::size_t kReadAhead = 4;

bool IsAlive(const detail::Life* life) { return life && life->object && !life->ending; }

/// Makes tracks in the blocks of those that have been freed. Under a pile of balls every sound and every light that
/// comes on makes one, and about as many end in a frame. Main thread only, as the tweens are.
template <class T>
class Recycled {
 public:
  using value_type = T;

  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    if (count != 1 || kept == 0) return std::allocator<T>().allocate(count);
    T* block = spare[--kept];
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(T));
    return block;
  }
  void deallocate(T* block, std::size_t count) {
    if (count != 1 || kept == spare.size()) return std::allocator<T>().deallocate(block, count);
    // So that the sanitizer still catches a track used after it was freed.
    ASAN_POISON_MEMORY_REGION(block, sizeof(T));
    spare[kept++] = block;
  }

  friend bool operator==(const Recycled&, const Recycled&) { return true; }

 private:
  // Room for more than end in a frame under a pile of balls; the rest go back to the heap. Plain, so that it is never
  // destroyed before the last track is freed, which may come as late as the program's end.
  static constinit inline std::array<T*, 256> spare{};
  static constinit inline std::size_t kept = 0;
};

void CountApart(Entry& entry) {
  Track& track = *entry.track;
  entry.countedApart = track.countedApart = true;
  entry.unscaled = track.unscaled;
  entry.delay = track.delay;
  entry.waitsUntil = track.WaitsUntil();
  entry.elapsed = track.Elapsed();
}

void HandBack(Entry& entry) {
  if (!entry.countedApart) return;
  entry.countedApart = entry.track->countedApart = false;
  entry.track->CatchUp(entry.elapsed);
}

/// Before anything reads or changes more of a track than whether it is active.
void HandBack(Track& track) {
  if (!track.countedApart) return;
  for (Entry& entry : *tracks) {
    if (entry.track.get() == &track) return HandBack(entry);
  }
}

/// Goes by index: a callback may start more tweens, and those are left out. Only the tracks of `target`: whose a track
/// is, is asked before whether it is alive, since most are someone else's and their owners need not be read.
template <class Visit>
void ForEachTrackOf(const Owner& target, Visit visit) {
  for (std::size_t i = 0, count = tracks->size(); i < count; ++i) {
    Entry& entry = (*tracks)[i];
    Track& track = *entry.track;
    if (!track.nested && track.BelongsTo(target) && track.IsActive()) {
      HandBack(entry);
      visit(track);
    }
  }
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

const std::shared_ptr<Track>& detail::Listed(std::shared_ptr<Track> track) {
  const detail::Life* life = track->GetOwner().Life();
  return tracks->emplace_back(std::move(track), life).track;
}

std::shared_ptr<Track> detail::MakeTrack(Owner owner, float seconds, std::function<Track::Apply()> begin) {
  return std::allocate_shared<Track>(Recycled<Track>(), std::move(owner), seconds, std::move(begin));
}

std::shared_ptr<Track> detail::MakeTrack(Owner owner, float seconds, float* value, float to) {
  return std::allocate_shared<Track>(Recycled<Track>(), std::move(owner), seconds, value, to);
}

Tween::Tween(const std::shared_ptr<Track>& track) : track(track) {}

template <class Change>
Tween Tween::With(Change change) const {
  const auto state = track.lock();
  if (!state || !state->IsActive()) return *this;
  HandBack(*state);
  change(*state);
  return *this;
}

Tween Tween::Custom(Owner owner, float seconds, std::function<std::function<void(float)>()> begin) {
  return Tween(Listed(detail::MakeTrack(std::move(owner), seconds, std::move(begin))));
}

Tween Tween::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set) {
  return To<float>(std::move(owner), [from] { return from; }, std::move(set), to, seconds);
}

Tween Tween::DelayedCall(Owner owner, float seconds, std::function<void()> call) {
  return DelayedCall(seconds, {std::move(owner), std::move(call)});
}

Tween Tween::DelayedCall(float seconds, Callback<> call) {
  // Set up in place: a pile of balls makes one for each sound it plays.
  auto track = detail::MakeTrack(call.GetOwner(), seconds, nullptr);
  track->unscaled = true;
  track->onComplete = std::move(call);
  return Tween(Listed(std::move(track)));
}

Tween Tween::Sequence(Owner owner) { return Custom(std::move(owner), 0, nullptr); }

Tween Tween::Insert(float at, Tween tween) const {
  auto part = tween.track.lock();
  if (part) HandBack(*part);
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
  HandBack(*state);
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
  return std::ranges::any_of(*tracks, [&](const Entry& entry) {
    return !entry.track->nested && entry.track->BelongsTo(target) && entry.track->IsActive();
  });
}

Wait Tween::operator co_await() const {
  return Until([tween = *this] { return !tween.IsActive(); });
}

void Tween::UpdateAll() {
  const float gameDelta = Time::Delta();
  const float unscaledDelta = Time::UnscaledDelta();
  auto& all = *tracks;
  // By index: a callback may start more tweens, which wait for the next frame, and the list may move as it grows.
  for (std::size_t i = 0, count = all.size(); i < count; ++i) {
    if (i + 2 * kReadAhead < count && !all[i + 2 * kReadAhead].countedApart) all[i + 2 * kReadAhead].track->Prefetch();
    if (i + kReadAhead < count) {
      const Entry& next = all[i + kReadAhead];
      __builtin_prefetch(next.life);
      if (!next.countedApart) next.track->PrefetchValue();
    }
    Entry& entry = all[i];
    if (entry.countedApart) {
      if (!IsAlive(entry.life)) continue;
      // What the track itself would do in a frame that it only waits.
      const double elapsed = entry.elapsed + (entry.unscaled ? unscaledDelta : gameDelta);
      const auto time = static_cast<float>(elapsed - entry.delay);
      if (time >= 0 && time < entry.waitsUntil) {
        entry.elapsed = elapsed;
        continue;
      }
      HandBack(entry);
    }
    Track& state = *entry.track;
    if (state.nested || !state.IsActive()) continue;
    if (!state.paused) PlayOrKill(state, [&] { state.Advance(state.unscaled ? unscaledDelta : gameDelta); });
    if (state.OnlyWaits()) CountApart(all[i]);
  }

  // Freed outside the list, since what a callback captured may touch tweens as it goes.
  auto& done = *ended;
  for (Entry& entry : all) {
    // A track counted apart is neither nested nor linked, and ends by itself only with its owner.
    const bool active = entry.countedApart ? IsAlive(entry.life) : !entry.track->nested && entry.track->IsActive();
    if (!active) done.push_back(std::move(entry.track));
  }
  std::erase_if(all, [](const Entry& entry) { return !entry.track; });
  done.clear();
}

}  // namespace engine
