/*
 * Keeps a deadline in step with the server through a cache that all instances share by id. A fetch
 * at the start fills the cache, reads take from it and ask the server again once an entry is
 * stale, and updates push first and then store the answer in both the instance and the cache. With
 * syncing off, updates compute the deadline on the device and the cache is not used.
 */
#include "playerdata/synchronizable_time.h"

#include "core/config/global_config.h"
#include "playerdata/sync_date.h"

namespace kivra {
namespace {

DateTime FromNow(double seconds) { return Calendar::Now().AddSeconds(seconds); }

/// The deadline that the server has set; nothing when a batched push went unanswered.
Task<std::optional<DateTime>> Push(std::string key, int id, PeriodType type, int count) {
  if (type == PeriodType::Week) co_return FromNow(co_await SyncDate::PushWeek(key, id, count));
  if (type == PeriodType::Month) co_return FromNow(co_await SyncDate::PushMonth(key, id, count));
  const SyncDate::PushAnswer answer = co_await SyncDate::PushRequest(type, key, id, count);
  co_return answer.confirmed ? std::optional(FromNow(answer.seconds)) : std::nullopt;
}

}  // namespace

void CachedTime::SetTime(DateTime dateTime, bool isHeld) {
  time = dateTime;
  held = isHeld;
  lastCached = Calendar::Now();
}

bool CachedTime::TryGet(DateTime& value) const {
  value = time;
  return lastCached.AddSeconds(kFreshSeconds) > Calendar::Now();
}

Task<DateTime> SynchronizableTime::GetTime(std::string key) {
  if (!GlobalConfig::SyncDate() || keptOnDevice) co_return localTime;

  const auto cached = cachedTimes->find(id);
  if (cached == cachedTimes->end()) {
    // After a successful fill, a missing id means that the server had no deadline, so the start of
    // today is cached as not held, which is due. After a failed fill the saved time stands and
    // nothing is cached.
    if (!*fillFailed) Learn(Calendar::Today(), /*held=*/false);
  } else if (!cached->second.TryGet(localTime)) {
    const double seconds = co_await SyncDate::Get(key, id);
    // Without a deadline the answer is -1, which gives a moment one second ago: due, but not held.
    Learn(FromNow(seconds), seconds != SyncDate::kNoDeadline);
  }
  co_return localTime;
}

Task<std::optional<DateTime>> SynchronizableTime::HeldTime(std::string key) {
  if (!GlobalConfig::SyncDate() || keptOnDevice) co_return std::nullopt;
  auto cached = cachedTimes->find(id);
  // Another device may have set the deadline since the start fetched them all without it.
  if (cached == cachedTimes->end() || !cached->second.Held()) {
    const double seconds = co_await SyncDate::Get(key, id);
    Learn(FromNow(seconds), seconds != SyncDate::kNoDeadline);
    cached = cachedTimes->find(id);
  }
  // This may refresh a stale entry and find that the server no longer has the deadline, so `Held`
  // is read again afterwards. The iterator stays valid, as inserting into a map moves no entries.
  const DateTime deadline = co_await GetTime(std::move(key));
  co_return cached->second.Held() ? std::optional(deadline) : std::nullopt;
}

Task<> SynchronizableTime::UpdateTime(std::string key, std::optional<PeriodConfig> period) {
  // A missing period or a type outside this range leaves the deadline as it is.
  const bool known = period && period->type >= PeriodType::Second && period->type <= PeriodType::Month;
  if (known) co_await Move(key, period->type, period->duration);
}

Task<> SynchronizableTime::AddTimeBySecond(std::string key, int seconds) {
  // With 90.7 seconds left, adding 30 pushes 120; a deadline that passed 15 seconds ago counts as
  // 0 and pushes 30. The sum is a double, so it is clamped to the int range rather than
  // overflowing.
  const double remaining = std::trunc(std::max(DiffSeconds(), 0.0));
  return UpdateTimeBySecond(std::move(key), Saturate<int>(seconds + remaining));
}

Task<> SynchronizableTime::Move(std::string key, PeriodType type, int count) {
  if (!GlobalConfig::SyncDate()) {
    localTime = DeadlineOnDevice(type, count);
    co_return;
  }
  const std::optional<DateTime> deadline = co_await Push(key, id, type, count);
  // An unanswered push makes `GetTime` keep to the device's deadline until a later push is
  // confirmed. A week or month push that fails throws before this line and changes nothing.
  keptOnDevice = !deadline;
  Learn(deadline.value_or(DeadlineOnDevice(type, count)));
}

void SynchronizableTime::Learn(DateTime deadline, bool held) {
  localTime = deadline;
  GetOrCreateCachedTime(id).SetTime(deadline, held);
}

void SynchronizableTime::SetLocalTime(DateTime dateTime) {
  if (!GlobalConfig::SyncDate()) localTime = dateTime;
}

Task<> SynchronizableTime::CacheTimes(std::string key) {
  if (!GlobalConfig::SyncDate()) co_return;
  const auto deadlines = co_await SyncDate::TryGets(key);
  *fillFailed = !deadlines;
  if (!deadlines) co_return;
  for (const auto& [deadlineId, seconds] : *deadlines) GetOrCreateCachedTime(deadlineId).SetTime(FromNow(seconds));
}

// A new entry starts at the present moment and not held; the callers here set the real deadline
// over it.
CachedTime& SynchronizableTime::GetOrCreateCachedTime(int id) {
  return cachedTimes->try_emplace(id, Calendar::Now()).first->second;
}

}  // namespace kivra
