#include "engine/tween/track.h"

#include <limits>

namespace engine::detail {
namespace {

/// Thirty frames of 1/60 s must count as half a second.
constexpr float kRoundingSlack = 1e-5f;

}  // namespace

Track::Track(Owner owner, float seconds, std::function<Apply()> begin)
    : owner(std::move(owner)), seconds(std::max(seconds, 0.f)), begin(std::move(begin)) {}

Track::Track(Owner owner, float seconds, float* value, float to)
    : owner(std::move(owner)), seconds(std::max(seconds, 0.f)), value(value), to(to) {}

float Track::TotalSeconds() const {
  if (loops >= 0) return seconds * std::max(loops, 1);
  return nested || seconds == 0 ? seconds : std::numeric_limits<float>::infinity();
}

bool Track::BelongsTo(const Owner& target) const {
  return owner == target || std::find(links.begin(), links.end(), target) != links.end();
}

void Track::Insert(float at, std::shared_ptr<Track> part) {
  part->nested = true;
  at += part->delay;
  seconds = std::max(seconds, at + part->TotalSeconds());
  const auto later = std::find_if(parts.begin(), parts.end(), [at](const Part& each) { return each.at > at; });
  parts.insert(later, {at, std::move(part)});
}

void Track::Advance(float deltaSeconds) {
  elapsed += deltaSeconds;
  const auto time = static_cast<float>(elapsed - delay);
  if (time < -kRoundingSlack) return;
  if (WaitsOnly(std::max(time, 0.f))) return;
  if (!Seek(std::max(time, 0.f))) Kill(/*complete=*/false);
}

bool Track::WaitsOnly(float time) {
  // A delayed call shows nothing on its way, and a pile of sounds keeps hundreds of them waiting for their ends.
  if (!started || !ShowsNothing() || !parts.empty() || loops != 1 || onUpdate ||
      time >= TotalSeconds() - kRoundingSlack) {
    return false;
  }
  position = time;
  return true;
}

bool Track::OnlyWaits() const {
  return started && ShowsNothing() && parts.empty() && loops == 1 && !onUpdate && links.empty() && !nested && !paused &&
         IsActive() && position >= 0 && position < WaitsUntil();
}

float Track::WaitsUntil() const { return TotalSeconds() - kRoundingSlack; }

void Track::CatchUp(double elapsedSeconds) {
  elapsed = elapsedSeconds;
  position = std::max(static_cast<float>(elapsed - delay), 0.f);
}

void Track::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && std::isfinite(TotalSeconds())) Seek(TotalSeconds());
  if (std::exchange(ended, true)) return;
  onKill();
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i].track->Kill(/*complete=*/false);
}

void Track::Restart() {
  elapsed = 0;
  position = -1;
  loop = 0;
  started = false;
  apply = nullptr;
  for (const Part& part : parts) part.track->Restart();
}

bool Track::Seek(float time) {
  const float total = TotalSeconds();
  const bool atEnd = time >= total - kRoundingSlack;
  if (atEnd) time = total;
  if (!IsActive() || std::exchange(position, time) == time) return !atEnd;

  if (!std::exchange(started, true)) {
    onStart();
    if (begin && IsActive()) apply = begin();
    if (value && IsActive()) from = *value;
  }

  const int targetLoop =
      seconds == 0 ? 0 : static_cast<int>(std::round(std::floor(time / seconds + (atEnd ? -0.5f : 0))));
  const auto runsBackwards = [this](int index) { return loopType == LoopType::Yoyo && index % 2 == 1; };
  // A timeline plays each loop to its end, however long the frame, so that no callback in it is lost.
  for (; loop < targetLoop && IsActive(); ++loop) {
    if (parts.empty()) continue;
    Show(seconds, runsBackwards(loop));
    if (loopType == LoopType::Restart) Rewind();
  }
  loop = targetLoop;
  Show(atEnd ? seconds : time - loop * seconds, runsBackwards(loop));

  if (IsActive()) onUpdate();
  if (atEnd && IsActive()) {
    // It counts as ended inside its own callback, which often asks, or starts the next tween of the same target.
    ended = !nested;
    onComplete();
    ended = false;
  }
  return !atEnd;
}

void Track::Show(float time, bool backwards) {
  if (!IsActive()) return;
  if (backwards) time = seconds - time;
  Set(seconds > 0 ? Evaluate(ease, time / seconds) : 1.f);

  // Where parts overlap on one value, the one that is reached last wins.
  for (std::size_t step = 0; step < parts.size() && IsActive(); ++step) {
    const Part part = parts[backwards ? parts.size() - 1 - step : step];
    if (time >= part.at - kRoundingSlack) {
      part.track->Seek(std::max(time - part.at, 0.f));
    } else if (part.track->position >= 0) {
      part.track->Rewind();
    }
  }
}

void Track::Set(float t) {
  if (apply) {
    apply(t);
  } else if (value) {
    *value = t == 1 ? to : Lerp(from, to, t);
  }
}

void Track::Rewind() {
  if (!IsActive()) return;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (part->track->position < 0) continue;
    part->track->Rewind();
    part->track->loop = 0;
  }
  Set(0);
  if (nested) position = -1;
}

}  // namespace engine::detail
