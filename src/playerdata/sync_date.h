#pragma once

#include <optional>
#include <string>

#include "definitions/refresh_config.h"
#include "engine/prelude.h"

namespace kivra {

/// The deadline that lies `count` periods ahead on the device's clock: seconds count from now, the rest from midnight.
DateTime DeadlineOnDevice(PeriodType type, int count);

/// Deadlines that the server keeps by key (the user id) and id. Every answer is the number of seconds left.
class SyncDate {
 public:
  using SecondsById = OrderedMap<int, double>;

  struct PushAnswer {
    double seconds = 0;
    /// The server has taken this deadline.
    bool confirmed = false;
  };

  // Pushes made within a moment of each other go out as one call for each kind and key. They never fail: without a
  // readable reply they answer by the device's clock, and with one that leaves them out, 0.
  static Task<double> PushSeconds(std::string key, int id, int seconds);
  static Task<double> PushDays(std::string key, int id, int days);
  /// Either of them, for a caller that must know whether the server answered.
  static Task<PushAnswer> PushRequest(PeriodType type, std::string key, int id, int value);

  /// What `Get`, `PushWeek` and `PushMonth` answer when the server has no deadline.
  static constexpr double kNoDeadline = -1;
  // These fail when the call does, and answer `kNoDeadline` when the server has no deadline.
  static Task<double> PushWeek(std::string key, int id, int week);
  static Task<double> PushMonth(std::string key, int id, int month);
  static Task<double> Get(std::string key, int id);

  /// Every deadline of the key. A failure is logged and gives an empty map from `Gets`, nothing from `TryGets`.
  static Task<SecondsById> Gets(std::string key);
  static Task<std::optional<SecondsById>> TryGets(std::string key);
  static Task<> Delete(std::string key);
};

}  // namespace kivra
