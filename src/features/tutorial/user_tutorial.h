#pragma once

#include <string_view>
#include <vector>

#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The tutorials that the player has finished, which the cloud mirrors, and the steps to resume at, which it does not.
class UserTutorial final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserTutorial";
  static Ref<UserTutorial> Ins() { return LocalData::Get<UserTutorial>(); }

  /// Keeps the played list away from the cloud, both ways.
  bool localOnly = false;
  /// With the id of a tutorial that has just entered the played list.
  Signal<int> OnTutorialCompleted;

  bool IsTutorialPlayed(int tutorialId) const;
  void OnTutorialEnd(int tutorialId);
  /// Lets the tutorial play again, from the step that it saved last.
  void ResetTutorial(int tutorialId);

  /// -1 when the tutorial has saved none.
  int GetCurrentStep(int tutorialId) const;
  void SetCurrentStep(int tutorialId, int stepId);

  /// Queues the played list for the cloud copy, if there is one.
  void UpdateRemoteData();

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override { WriteTo(remote); }

 private:
  void OnLoad() override;
  void WriteTo(remotedata::FirestoreUserData& remote) const;

  std::vector<int> tutorialPlayeds;
  OrderedMap<int, int> playingSteps;
};

}  // namespace kivra
