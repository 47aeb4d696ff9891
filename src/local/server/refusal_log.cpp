#include "local/server/refusal_log.h"

#include <charconv>

#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace local {
namespace {

/// Enough of a path to tell one route from another.
constexpr std::size_t kShownBytes = 48;

/// Printable whatever the client sent, so that it can move no cursor and fake no line of the log.
std::string Shown(std::string_view request) {
  const bool cut = request.size() > kShownBytes;
  return Strings::PercentEncode(request.substr(0, kShownBytes), "/ ") + (cut ? "..." : "");
}

}  // namespace

int RefusalLog::Refusal::Code() const {
  int code = 0;
  std::from_chars(status.data(), status.data() + status.size(), code);
  return code;
}

RefusalLog::~RefusalLog() {
  for (auto& entry : byReason) TellMore(entry.second);
}

void RefusalLog::Add(const Refusal& refusal, std::string_view request, Clock::time_point now) {
  const std::scoped_lock lock(mutex);
  const auto found = byReason.find(refusal.reason);
  if (found == byReason.end()) {
    Log::Warning("The local server refused {} with {}: {}", Shown(request), refusal.Code(), refusal.reason);
    byReason.emplace(refusal.reason, Counted{.refusal = refusal, .periodEnd = now + period});
    return;
  }
  ++found->second.more;
  found->second.latest = Shown(request);
}

std::optional<RefusalLog::Clock::time_point> RefusalLog::TellDue(Clock::time_point now) {
  const std::scoped_lock lock(mutex);
  std::optional<Clock::time_point> next;
  for (auto entry = byReason.begin(); entry != byReason.end();) {
    Counted& counted = entry->second;
    if (now >= counted.periodEnd) {
      // A reason that has gone quiet is told at once again when it comes back.
      if (counted.more == 0) {
        entry = byReason.erase(entry);
        continue;
      }
      TellMore(counted);
      counted.periodEnd = now + period;
    }
    next = std::min(next.value_or(counted.periodEnd), counted.periodEnd);
    ++entry;
  }
  return next;
}

void RefusalLog::TellMore(Counted& counted) const {
  if (counted.more == 0) return;
  Log::Warning("The local server refused {} more {} with {} in the last {:g} s, the latest {}: {}", counted.more,
               counted.more == 1 ? "request" : "requests", counted.refusal.Code(),
               std::chrono::duration<double>(period).count(), counted.latest, counted.refusal.reason);
  counted.more = 0;
}

}  // namespace local
