/*
 * Turns tracking events into form posts to one web service, filling each with default fields that
 * carry the game and user ids. Init restores the stored user id and today's session totals, sends
 * the opening post, whose reply brings the user id for later posts, and resends the revenue still
 * kept. OnEvent first folds advertising and purchase events into the service's own. Ordinary
 * events are then posted and their outcome ignored, while kIAPSdk events are written to the
 * preferences before posting and struck off after a successful answer.
 */
#include "tracking/vendors/kivra_vendor.h"

#include <cmath>

#include "core/config/global_config.h"
#include "engine/app/application.h"
#include "engine/data/crypto.h"
#include "engine/platform/platform.h"
#include "engine/storage/preferences.h"
#include "engine/text/strings.h"
#include "playerdata/rest/rest_api.h"
#include "tracking/tracking_config.h"
#include "tracking/tracking_constants.h"

namespace kivra::tracking {
namespace {

namespace Events = TrackingConstants;

constexpr const char* openApp = "openApp/";
constexpr const char* userLogin = "userLogin/";
constexpr const char* closeApp = "closeApp/";
constexpr const char* kUserId = "userID";

constexpr const char* kAdEvent = "adEvent";
constexpr const char* kAdType = "adType";
constexpr const char* kAdStatus = "adStatus";
constexpr const char* kShow = "show";
constexpr const char* kNoFill = "nofill";
constexpr const char* kIntersial = "intersial";  // The service's spelling.
constexpr const char* kReward = "reward";
constexpr const char* kBanner = "banner";
constexpr const char* kNative = "native";
constexpr const char* kNO_FILL = "no_fill";
constexpr const char* kIAPEvent = "iapEvent";
constexpr const char* kProductId = "productID";
constexpr const char* kIAPStatus = "iapStatus";

constexpr const char* kUserIdPreference = "trackingUserId";
constexpr const char* kDatePreference = "trackingDate";
constexpr const char* kSessionTimePreference = "trackingLastSessionTime";
constexpr const char* kSessionCountPreference = "trackingPlayInDateCount";
constexpr const char* kUnansweredRevenuePreference = "trackingUnansweredRevenue";
/// Beyond these, a post that the service never answers gives way to newer ones.
constexpr std::size_t kMostUnansweredRevenue = 32;
constexpr const char* kNoUserId = "0";
constexpr const char* kNeverSet = "9999";

/// An event's name, and what the service calls it.
using Folding = std::pair<std::string_view, const char*>;

constexpr Folding adTypes[] = {
    {Events::kNative, kNative},       {Events::kNativeNoFill, kNative},    {Events::kBanner, kBanner},
    {Events::kBannerNoFill, kBanner}, {Events::kInterstitial, kIntersial}, {Events::kInterstitialNoFill, kIntersial},
    {Events::kRewardAds, kReward},    {Events::kRewardAdsNoFill, kReward},
};
constexpr Folding iapStatuses[] = {{Events::kIAPStart, "processing"}, {Events::kIAPSuccess, "purchased"}};

const char* FoldedValue(std::span<const Folding> foldings, std::string_view eventName) {
  // Null means that the table does not list the name, which ConvertToAdsEvent uses to try the next
  // group.
  const auto found = std::ranges::find(foldings, eventName, &Folding::first);
  return found == foldings.end() ? nullptr : found->second;
}

/// Goes by the day of the year alone. A damaged date counts as never set.
bool IsToday(const std::string& storedDate) {
  // Read as milliseconds, "9999" is about ten seconds into 1970, a real date whose day of the year
  // could match, so the marker has to be ruled out by its text as well.
  const std::optional<std::int64_t> milliseconds = Strings::ParseInt64(storedDate);
  return milliseconds && storedDate != kNeverSet &&
         DateTime::FromUnixMilliseconds(*milliseconds).DayOfYear() == Calendar::Now().DayOfYear();
}

void StoreSessions(float seconds, int count) {
  Preferences::SetFloat(kSessionTimePreference, seconds);
  Preferences::SetInt(kSessionCountPreference, count);
  Preferences::Save();
}

void StoreUserId(const std::string& id) {
  Preferences::SetString(kUserIdPreference, id);
  Preferences::Save();
}

// Text that does not parse, or that parses to something other than an array, counts as an empty
// list, so Init and OnEvent can go on with a damaged preference.
Json::Array UnansweredRevenue() {
  Json kept = Json::TryParse(Preferences::GetString(kUnansweredRevenuePreference)).value_or(nullptr);
  return kept.IsArray() ? std::move(kept.AsArray()) : Json::Array{};
}

void KeepUnansweredRevenue(const Json::Array& posts) {
  Preferences::SetString(kUnansweredRevenuePreference, Json(posts).Dump());
  Preferences::Save();
}

// The fields may come back from the preferences, so anything but a map gives an empty form instead
// of being read as a map.
Form FormOf(const Json& fields) {
  RequestMap values;
  if (fields.IsMap()) {
    for (const auto& [key, value] : fields.AsMap()) values[key] = value;
  }
  return WebRequestBuilder::BuilForm(values);
}

// Takes the task by value so that the coroutine owns it until the post has finished; a reference
// would dangle once the caller's temporary is gone. Exceptions other than RestError are not
// swallowed here.
Task<> IgnoreOutcome(Task<std::string> post) {
  try {
    co_await post;
  } catch (const RestError&) {
    // Playing offline would otherwise log an error for every event.
  }
}

}  // namespace

void KivraVendor::Init() {
  url = TrackingConfig::Load().kivraUrl;
  userId = Preferences::GetString(kUserIdPreference, kNoUserId);
  initTimePoint = static_cast<float>(Time::Now());
  LoadTodaysSessions();
  // Must be filled before SendAppOpen, whose form is built from these defaults.
  defaultParams = {{"gameId", GlobalConfig::Require().gameId}, {kUserId, userId}};
  // The reply is not awaited, so posts made before it arrives carry the stored id, or "0" if none
  // was ever stored.
  SendAppOpen();
  // Loops over a list parsed from the preferences for this purpose, so a post that finishes and
  // rewrites the stored list does not disturb the loop.
  for (Json& post : UnansweredRevenue()) PostRevenue(std::move(post));
}

void KivraVendor::LoadTodaysSessions() {
  if (!IsToday(Preferences::GetString(kDatePreference, kNeverSet))) {
    // On a new day the date moves on and the totals restart from zero. StoreSessions does the
    // saving for the date too.
    Preferences::SetString(kDatePreference, std::to_string(Calendar::Now().UnixMilliseconds()));
    StoreSessions(0, 0);
  }
  lastSessionTime = Preferences::GetFloat(kSessionTimePreference);
  playInDateCount = Preferences::GetInt(kSessionCountPreference);
}

Task<> KivraVendor::SendAppOpen() {
  try {
    const Form form = BuildForm(
        {{"appVersion", Application::Current().Options().version}, {"osVersion", EnumName(Platform::Kind())}});
    const auto reply = co_await RestAPI::POST<OpenAddReturn>(GetRequestUrl(openApp), form);
    // Ends in the catch below, which leaves the stored id and the default fields as they were.
    if (!reply || !reply->userID) throw DataError("The reply to openApp/ has no userID");

    userId = Strings::Replace(*reply->userID, "\"", "");
    StoreUserId(userId);
    defaultParams[kUserId] = userId;
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void KivraVendor::OnUserLogin(const std::string& authId) {
  // An empty id must not overwrite the stored one.
  if (authId.empty()) return;
  StoreUserId(authId);
  // Goes out under the old id, which is how the service joins the two.
  Post(userLogin, {{"authId", authId}});
  defaultParams[kUserId] = authId;
}

void KivraVendor::OnEvent(const TrackingEvent& event) {
  const TrackingEvent folded = ConvertToAdsEvent(event);
  if (folded.Name != Events::kIAPSdk) return Post(folded.Name, folded.contents);

  Json fields = Json::Map{};
  // Merges the defaults now rather than when posting, so a resend after a sign-in or a restart
  // still carries the user id that held at the purchase.
  for (const auto& [key, value] : CreateParams(folded.contents)) fields.AsMap()[key] = value;
  // The fresh id keeps two purchases with equal fields distinct, since PostRevenue removes its
  // entry by comparing whole posts.
  Json post = Json::Map{{"id", Crypto::NewGuid()}, {"path", folded.Name}, {"fields", std::move(fields)}};
  Json::Array kept = UnansweredRevenue();
  // With 32 posts kept, the oldest goes and the new one brings the list back to 32.
  if (kept.size() >= kMostUnansweredRevenue) kept.erase(kept.begin());
  kept.push_back(post);
  // Stored before posting, so that a run that ends before the answer leaves the post for the next
  // Init.
  KeepUnansweredRevenue(kept);
  PostRevenue(std::move(post));
}

// Holds its own copy of the post, because the copy is needed again after the wait to find the
// stored entry.
Task<> KivraVendor::PostRevenue(Json post) {
  try {
    co_await RestAPI::POST(GetRequestUrl(TrackingHelper::TextOf(post["path"])), FormOf(post["fields"]));
  } catch (const std::exception&) {
    // Kept for the next start.
    co_return;
  }
  // Read again after the wait: other purchases may have been added or answered meanwhile, and
  // writing back an older list would undo that.
  Json::Array kept = UnansweredRevenue();
  std::erase(kept, post);
  KeepUnansweredRevenue(kept);
}

void KivraVendor::OnApplicationQuit() {
  // Joins this run to today's earlier ones. With 300 seconds stored over 2 sessions and a run of
  // 120 seconds, the total is 420 over 3 sessions, and 140 is posted as the average.
  const float total = lastSessionTime + (static_cast<float>(Time::Now()) - initTimePoint);
  const int sessions = playInDateCount + 1;
  // Totals are stored before the post, so the next run finds them whatever becomes of it.
  StoreSessions(total, sessions);
  Post(closeApp, {{"avgSession", std::lrint(total / static_cast<float>(sessions))}});
}

TrackingEvent KivraVendor::ConvertToAdsEvent(const TrackingEvent& event) {
  if (const char* adType = FoldedValue(adTypes, event.Name)) {
    // The table gives an ad type the same value for both of its events, so only the text "no_fill"
    // in the name still tells them apart.
    const char* status = Strings::Contains(event.Name, kNO_FILL) ? kNoFill : kShow;
    return TrackingEvent::Create(kAdEvent, EventPairs{kAdType, adType, kAdStatus, status});
  }
  if (const char* status = FoldedValue(iapStatuses, event.Name)) {
    // Of the event's contents only the product id goes on; the rest is dropped.
    const Json productId = event.contents.ValueOr(Events::kProductId);
    return TrackingEvent::Create(kIAPEvent, EventPairs{kIAPStatus, status, kProductId, productId});
  }
  return event;
}

// The event's own value wins over a default of the same key. An event that brings its own userID,
// for example, keeps it, and a warning is logged.
EventParameters KivraVendor::CreateParams(const EventParameters& customParams) const {
  EventParameters merged = customParams;
  for (const auto& [key, value] : defaultParams) {
    if (merged.contains(key)) {
      Log::Warning("The event's own \"{}\" is posted in place of the default one", key);
    } else {
      merged[key] = value;
    }
  }
  return merged;
}

Form KivraVendor::BuildForm(const EventParameters& customParams) const {
  RequestMap fields;
  for (const auto& [key, value] : CreateParams(customParams)) fields[key] = value;
  return WebRequestBuilder::BuilForm(fields);
}

void KivraVendor::Post(const std::string& path, const EventParameters& customParams) {
  try {
    // The surrounding try covers only what is thrown before this call returns; a request that
    // fails later is dealt with inside IgnoreOutcome.
    IgnoreOutcome(RestAPI::POST(GetRequestUrl(path), BuildForm(customParams)));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

}  // namespace kivra::tracking
