#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace local {

/// Tells of refused requests without letting whoever sends them fill the log. The first refusal for a reason is told
/// at once; the ones that follow within the period are counted and told in one line at its end, and so on for as long
/// as they keep coming. Any thread may call it.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;

  /// Why the server would not answer a request, and the status that it answers with instead.
  struct Refusal {
    /// The number alone.
    int Code() const;

    /// With its reason phrase: "401 Unauthorized".
    std::string_view status;
    /// Says what was wrong with the request, never what it carried.
    std::string_view reason;
  };

  explicit RefusalLog(Clock::duration period) : period(period) {}
  RefusalLog(const RefusalLog&) = delete;
  RefusalLog& operator=(const RefusalLog&) = delete;
  /// Tells what is still counted.
  ~RefusalLog();

  /// `request` is the method and the path; it is cut short and never shown as it came.
  void Add(const Refusal& refusal, std::string_view request, Clock::time_point now = Clock::now());
  /// Tells the counts whose period is over. Returns when it should be called again, if anything is counted.
  std::optional<Clock::time_point> TellDue(Clock::time_point now = Clock::now());

 private:
  struct Counted {
    Refusal refusal;
    Clock::time_point periodEnd;
    /// Since the period began.
    int more = 0;
    std::string latest;
  };

  void TellMore(Counted& counted) const;

  const Clock::duration period;
  std::mutex mutex;
  std::map<std::string, Counted, std::less<>> byReason;
};

}  // namespace local
