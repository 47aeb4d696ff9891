/*
 * Sends deadlines to the server and reads them back as seconds left. Pushes of seconds and days
 * share one queue, which waits a moment, groups them by period type and key, makes one call for
 * each group and then completes every caller's task, from the reply or, if the call failed, from
 * the device's clock. Week and month pushes and the reads make a call of their own at once. Their
 * failures reach the caller, except in the fetch of all deadlines, which logs them.
 */
#include "playerdata/sync_date.h"

#include "core/config/global_config.h"
#include "playerdata/cloud_call.h"
#include "playerdata/remotedata/map_converters.h"
#include "sdk/cloud/cloud_functions.h"

namespace kivra {
namespace {

using remotedata::ReadThroughText;

constexpr float kBatchWindowSeconds = 0.05f;
constexpr int kDaysInWeek = 7;

// One caller's push while it waits. `Add` stores a copy and hands out the task of its own, so it
// relies on copies of `tcs` completing the same task.
struct QueuedPush {
  int id = 0;
  int value = 0;
  TaskSource<SyncDate::PushAnswer> tcs{};
};

struct RequestResponse {
  int id = 0;
  double seconds = 0;

  void Fields(Archive& a) { a("id", id)("seconds", seconds); }
};

void LogCall(std::string_view text) {
  if (GlobalConfig::VerboseLog()) Log::Info("{}", text);
}

Task<std::vector<RequestResponse>> CallBatch(PeriodType type, std::string key, std::vector<QueuedPush> pushes) {
  // Every type but `Day` goes out as seconds, so only seconds and days may be queued; weeks and
  // months have their own calls.
  const std::string function = type == PeriodType::Day ? "syncdate-pushdays" : "syncdate-pushseconds";
  LogCall(function);
  Json::Array ids, values;
  // The two arrays are parallel: the value at a position belongs to the id at that position.
  for (const QueuedPush& push : pushes) {
    ids.emplace_back(push.id);
    values.emplace_back(push.value);
  }
  const Json reply = co_await CallCloudFunction(function, Json::Map{{"key", key}, {"ids", ids}, {"values", values}});
  // Thrown into `Send`, which treats an unreadable reply like a failed call.
  if (!reply.IsArray()) throw DataError(fmt::format("The reply of \"{}\" is not a JSON array", function));
  co_return Archive::Read<std::vector<RequestResponse>>(reply, {.source = function});
}

SyncDate::PushAnswer AnswerFor(int id, const std::vector<RequestResponse>& responses) {
  for (const RequestResponse& response : responses) {
    if (response.id == id) return {.seconds = response.seconds, .confirmed = true};
  }
  return {};
}

// Leaves `confirmed` false. One day pushed at 18:00 gives the time to the next midnight, 21600
// seconds.
SyncDate::PushAnswer AnswerOnDevice(PeriodType type, int value) {
  return {.seconds = DeadlineOnDevice(type, value).SecondsSince(Calendar::Now())};
}

/// Collects pushes for a moment, then sends them.
class PushQueue final : public Object {
 public:
  Task<SyncDate::PushAnswer> Add(PeriodType type, const std::string& key, QueuedPush push) {
    // Only a push that finds the queue empty starts the timer, so this check must come before the
    // insertion. Later pushes do not extend the window: one at 0 s and one at 0.04 s both leave at
    // about 0.05 s.
    if (pushRequests.empty()) Tween::DelayedCall(this, kBatchWindowSeconds, [this] { SendRequests(); });
    pushRequests[{type, key}].push_back(push);
    return push.tcs.GetTask();
  }

 private:
  void SendRequests() {
    // The queue is emptied before anything is sent, so a push that arrives during a call starts a
    // new timer and batch. `Send` takes its arguments by value because it may outlive this
    // temporary map.
    for (const auto& [batch, pushes] : std::exchange(pushRequests, {})) Send(batch.first, batch.second, pushes);
  }

  Task<> Send(PeriodType type, std::string key, std::vector<QueuedPush> pushes) {
    // Stays empty when the call fails, which tells that case from a reply that lacks some ids.
    // Either way the loop below resolves every push; one left out would keep its caller waiting.
    std::optional<std::vector<RequestResponse>> responses;
    try {
      responses = co_await CallBatch(type, key, pushes);
    } catch (const std::exception& error) {
      Log::Error("{}", error.what());
    }
    for (const QueuedPush& push : pushes) {
      push.tcs.Resolve(responses ? AnswerFor(push.id, *responses) : AnswerOnDevice(type, push.value));
    }
  }

  OrderedMap<std::pair<PeriodType, std::string>, std::vector<QueuedPush>> pushRequests;
};

Task<double> CallForSeconds(std::string function, Json request) {
  const Json reply = co_await CallCloudFunctionForObject(function, request);
  const Json* seconds = reply.Find("seconds");
  co_return seconds ? ReadThroughText<double>(*seconds) : SyncDate::kNoDeadline;
}

}  // namespace

DateTime DeadlineOnDevice(PeriodType type, int count) {
  switch (type) {
    case PeriodType::Day: return Calendar::Today().AddDays(count);
    // Widened before the multiplication, so a large count cannot overflow an int.
    case PeriodType::Week: return Calendar::Today().AddDays(static_cast<double>(count) * kDaysInWeek);
    case PeriodType::Month: return Calendar::Today().AddMonths(count);
    default: return Calendar::Now().AddSeconds(count);
  }
}

Task<SyncDate::PushAnswer> SyncDate::PushRequest(PeriodType type, std::string key, int id, int value) {
  return Service<PushQueue>().Add(type, key, {.id = id, .value = value});
}

Task<double> SyncDate::PushSeconds(std::string key, int id, int seconds) {
  co_return (co_await PushRequest(PeriodType::Second, key, id, seconds)).seconds;
}

Task<double> SyncDate::PushDays(std::string key, int id, int days) {
  co_return (co_await PushRequest(PeriodType::Day, key, id, days)).seconds;
}

Task<double> SyncDate::PushWeek(std::string key, int id, int week) {
  LogCall("SyncDate - PushWeek");
  return CallForSeconds("syncdate-pushweek", Json::Map{{"key", key}, {"id", id}, {"week", week}});
}

Task<double> SyncDate::PushMonth(std::string key, int id, int month) {
  LogCall("SyncDate - PushMonth");
  return CallForSeconds("syncdate-pushmonth", Json::Map{{"key", key}, {"id", id}, {"month", month}});
}

Task<double> SyncDate::Get(std::string key, int id) {
  LogCall("SyncDate - Get");
  return CallForSeconds("syncdate-get", Json::Map{{"key", key}, {"id", id}});
}

Task<SyncDate::SecondsById> SyncDate::Gets(std::string key) {
  co_return (co_await TryGets(key)).value_or(SecondsById());
}

Task<std::optional<SyncDate::SecondsById>> SyncDate::TryGets(std::string key) {
  LogCall("SyncDate - Gets");
  try {
    const Json reply = co_await CallCloudFunctionForObject("syncdate-gets", Json::Map{{"key", key}});
    // Converted inside the try, so a reply that cannot be read is logged and gives nothing, too.
    co_return remotedata::IntDoubleMapConverter::FromFirestore(reply);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    co_return std::nullopt;
  }
}

Task<> SyncDate::Delete(std::string key) {
  LogCall("SyncDate - Delete");
  co_await Use<sdk::CloudFunctions>().Call("syncdate-delete", Json::Map{{"key", key}});
}

}  // namespace kivra
