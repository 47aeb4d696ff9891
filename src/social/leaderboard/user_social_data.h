#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The player's invite link, how many players came through it, and which invite rewards the player has claimed. The
/// cloud mirrors all three.
class UserSocialData final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserSocialData";
  static Ref<UserSocialData> Ins() { return LocalData::Get<UserSocialData>(); }

  /// Raised by every write of the link, and by each change of the count.
  inline static AppLocal<Signal<>> OnInviteLinkUpdated;
  inline static AppLocal<Signal<>> OnInviteCountUpdated;

  static const std::string& InviteLink();
  /// Marks the document dirty without a notice, even for the same link.
  static void SetInviteLink(std::string link);
  static int InviteCount();
  static void SetInviteCount(int count);

  bool CanClaimInviteReward(int inviteRequire) const;
  /// Once for each count; a claim stays claimed.
  void AddClaimedInviteRewards(int inviteRequire);
  const std::vector<int>& InviteRewardIds() const { return inviteRewardIds; }

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  void HandleInviteLinkUpdated();
  void HandleInviteCountUpdated();

  std::string inviteLink;
  int inviteCount = 0;
  std::vector<int> inviteRewardIds;
};

}  // namespace kivra
