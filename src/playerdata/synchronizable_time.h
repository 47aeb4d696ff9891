#pragma once

#include <map>
#include <optional>
#include <string>

#include "definitions/refresh_config.h"
#include "engine/prelude.h"

namespace kivra {

/// A deadline that was learned from the server, on the device's clock.
class CachedTime {
 public:
  static constexpr double kFreshSeconds = 5;

  explicit CachedTime(DateTime dateTime) { SetTime(dateTime, /*held=*/false); }

  /// `held`: the server holds it, where it may be a stand-in for one that the server lacks.
  void SetTime(DateTime dateTime, bool held = true);
  /// Always gives the time, and answers whether it is still fresh.
  bool TryGet(DateTime& value) const;
  bool Held() const { return held; }

 private:
  DateTime lastCached;
  DateTime time;
  bool held = false;
};

/// The moment from which something of the player's is due again, saved with the record that owns it.
///
/// With `GlobalConfig::SyncDate()` the server keeps it, under `key` (the user id) and an id that all kinds of deadline
/// share. Without, the device's clock decides and every task here is done when it returns.
/// Mark the owning document dirty once an update has finished.
class SynchronizableTime final : public Object {
 public:
  /// Has the id 0 and the earliest date.
  SynchronizableTime() = default;
  /// Is due at once.
  explicit SynchronizableTime(int id) : id(id), localTime(Calendar::Now()) {}

  int Id() const { return id; }
  /// The deadline as it was last computed or learned.
  DateTime LocalTime() const { return localTime; }
  /// Negative once the deadline has passed.
  double DiffSeconds() const { return localTime.SecondsSince(Calendar::Now()); }

  Task<DateTime> GetTime(std::string key);
  /// The same where the server holds the deadline: nothing without the server, while the device keeps its own, or
  /// where the server has none yet (which `GetTime` gives as due at once). Where the start's fetch lacked the id, or
  /// the server had none, it asks the server again: another device may have set one since.
  Task<std::optional<DateTime>> HeldTime(std::string key);
  Task<> UpdateTime(std::string key, std::optional<PeriodConfig> period);
  Task<> UpdateTimeBySecond(std::string key, int seconds) { return Move(std::move(key), PeriodType::Second, seconds); }
  // From the start of today.
  Task<> UpdateTimeByDay(std::string key, int days) { return Move(std::move(key), PeriodType::Day, days); }
  Task<> UpdateTimeByWeek(std::string key, int weeks) { return Move(std::move(key), PeriodType::Week, weeks); }
  Task<> UpdateTimeByMonth(std::string key, int months) { return Move(std::move(key), PeriodType::Month, months); }
  /// Extends a running deadline, and restarts one that has passed.
  Task<> AddTimeBySecond(std::string key, int seconds);
  /// Does nothing while the server keeps the deadlines.
  void SetLocalTime(DateTime dateTime);

  /// Fetches all of the player's deadlines in one call. Never fails.
  static Task<> CacheTimes(std::string key);
  static CachedTime& GetOrCreateCachedTime(int id);

  void Fields(Archive& a) { a("id", id)("localTime", localTime)("keptOnDevice", keptOnDevice); }

 private:
  Task<> Move(std::string key, PeriodType type, int count);
  void Learn(DateTime deadline, bool held = true);

  inline static AppLocal<std::map<int, CachedTime>> cachedTimes;
  /// While this holds, an id that the cache lacks may well have a deadline at the server.
  inline static AppLocal<bool> fillFailed;

  int id = 0;
  DateTime localTime;
  /// The server missed the latest update, so what it holds is out of date.
  bool keptOnDevice = false;
};

}  // namespace kivra
