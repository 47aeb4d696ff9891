#pragma once

#include <optional>
#include <string>

#include "core/reply_fields.h"
#include "tracking/vendors/tracking_vendor.h"

namespace kivra::tracking {

/// The reply to the opening post.
struct OpenAddReturn {
  std::string message;
  std::optional<std::string> userID;

  void Fields(Archive& a) { ReplyFields{a}("message", message)("userID", userID); }
};

/// Posts each run's opening, sign-in, events and closing to the maker's own analytics service. Nothing waits for that
/// service, and a post that fails is lost, but for a purchase's revenue: that is kept until the service has answered
/// it, and posted again at the next start.
class KivraVendor final : public TrackingVendor {
 public:
  void Init() override;
  void OnEvent(const TrackingEvent& event) override;
  void OnApplicationQuit() override;
  void OnUserLogin(const std::string& authId) override;

  std::string GetRequestUrl(const std::string& eventName) const { return url + eventName; }
  /// `customParams`, then the fields of every post that it lacks.
  EventParameters CreateParams(const EventParameters& customParams) const;
  /// The service knows one event for all advertising and one for all purchases; any other stays as it is.
  static TrackingEvent ConvertToAdsEvent(const TrackingEvent& event);

 private:
  void LoadTodaysSessions();
  Task<> SendAppOpen();
  void Post(const std::string& path, const EventParameters& customParams);
  /// `post` holds its "id", "path" and the "fields" as they were first sent.
  Task<> PostRevenue(Json post);
  Form BuildForm(const EventParameters& customParams) const;

  std::string url;
  EventParameters defaultParams;
  std::string userId;
  /// The game time at `Init`.
  float initTimePoint = 0;
  // Of the sessions that were closed today.
  float lastSessionTime = 0;
  int playInDateCount = 0;
};

}  // namespace kivra::tracking
