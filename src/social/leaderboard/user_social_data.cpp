/*
 * Keeps the player's invite link, invite count and claimed invite rewards on the device, and
 * passes changes on to the cloud copy. The link and count setters store the value and raise a
 * signal, whose handlers queue the cloud request; a claim queues its own. A sync brings the two
 * copies together, and a newly created cloud copy is filled from the device.
 */
#include "social/leaderboard/user_social_data.h"

#include <algorithm>

#include "core/config/global_config.h"

namespace kivra {

const std::string& UserSocialData::InviteLink() { return Ins()->inviteLink; }

void UserSocialData::SetInviteLink(std::string link) {
  const Ref<UserSocialData> data = Ins();
  data->inviteLink = std::move(link);
  data->dirty = true;
  OnInviteLinkUpdated->Raise();
}

int UserSocialData::InviteCount() { return Ins()->inviteCount; }

void UserSocialData::SetInviteCount(int count) {
  const Ref<UserSocialData> data = Ins();
  // An unchanged count raises no signal and so queues no request.
  if (data->inviteCount == count) return;
  data->inviteCount = count;
  OnInviteCountUpdated->Raise();
  data->DirtyAndNotify();
}

// Checks only for an earlier claim, not whether enough friends were invited: with 3 and 5 claimed,
// 5 gives false and 10 gives true whatever `inviteCount` is.
bool UserSocialData::CanClaimInviteReward(int inviteRequire) const {
  return std::ranges::find(inviteRewardIds, inviteRequire) == inviteRewardIds.end();
}

void UserSocialData::AddClaimedInviteRewards(int inviteRequire) {
  if (!CanClaimInviteReward(inviteRequire)) return;
  inviteRewardIds.push_back(inviteRequire);
  DirtyAndNotify();
  if (const auto remote = RemoteData()) {
    remote->InviteRewardIds = inviteRewardIds;
    // A claim stays made, whichever device wrote last.
    remote->AddRequest(remotedata::Meaning::Union(), "InviteRewardIds", inviteRewardIds);
  }
}

void UserSocialData::Fields(Archive& a) {
  // These names are the keys of the saved data; renaming one would cut it off from values already
  // stored.
  a("inviteLink", inviteLink)("inviteCount", inviteCount)("InviteRewardIds", inviteRewardIds);
}

void UserSocialData::OnLoad() {
  // Without remote storage the handlers stay unconnected, and the link and count setters change
  // only the device's data.
  if (!GlobalConfig::StoreRemoteData()) return;
  OnInviteLinkUpdated->Connect(this, &UserSocialData::HandleInviteLinkUpdated);
  OnInviteCountUpdated->Connect(this, &UserSocialData::HandleInviteCountUpdated);
}

void UserSocialData::HandleInviteLinkUpdated() {
  if (const auto remote = RemoteData()) {
    remote->InviteLink = inviteLink;
    remote->AddRequest(remotedata::Meaning::Value(), "InviteLink", inviteLink);
  }
}

void UserSocialData::HandleInviteCountUpdated() {
  if (const auto remote = RemoteData()) {
    remote->InviteCount = inviteCount;
    remote->AddRequest(remotedata::Meaning::Value(), "InviteCount", inviteCount);
  }
}

void UserSocialData::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  // The device never writes a null link, so one in the cloud is as unreadable as a link of another kind.
  if (remote.Holds("InviteLink") && !remote.InviteLink) remote.LogUnreadable("InviteLink", "null is no link");
  remote.TakeOrSend("InviteLink", remote.InviteLink, inviteLink);
  // Gives the remote copy the link the device now holds, so that a null does not stay there.
  remote.InviteLink = inviteLink;
  remote.TakeOrSend("InviteCount", remote.InviteCount, inviteCount);
  // The cloud's claims replace the device's list; if there are none to read, the device keeps its
  // own.
  if (remote.InviteRewardIds) inviteRewardIds = *remote.InviteRewardIds;
  // The update signals are not raised here, as their handlers would queue the link and count
  // again.
  dirty = true;
}

void UserSocialData::OnRemoteDataCreated(remotedata::FirestoreUserData& remote) {
  remote.InviteLink = inviteLink;
  remote.InviteCount = inviteCount;
  // Left out, a later sync would read no claims and the player could claim them again.
  remote.InviteRewardIds = inviteRewardIds;
  remote.AddRequest(remotedata::Meaning::Value(), "InviteLink", inviteLink);
  remote.AddRequest(remotedata::Meaning::Value(), "InviteCount", inviteCount);
  remote.AddRequest(remotedata::Meaning::Union(), "InviteRewardIds", inviteRewardIds);
}

}  // namespace kivra
