/*
 * Keeps the ids of finished tutorials and the step saved for each tutorial. A finish raises
 * `OnTutorialCompleted`, and the listener connected in `OnLoad` passes the list on to the cloud
 * copy. In a sync the remote list replaces the local one; when the remote has none, the local list
 * is written there instead.
 */
#include "features/tutorial/user_tutorial.h"

#include "definitions/records.h"

namespace kivra {

bool UserTutorial::IsTutorialPlayed(int tutorialId) const {
  return std::ranges::find(tutorialPlayeds, tutorialId) != tutorialPlayeds.end();
}

void UserTutorial::OnTutorialEnd(int tutorialId) {
  // A repeated finish adds no duplicate, raises no signal and queues nothing for the cloud.
  if (IsTutorialPlayed(tutorialId)) return;
  // The id goes in before the signal, because the listener from `OnLoad` sends the list as it then
  // stands.
  tutorialPlayeds.push_back(tutorialId);
  OnTutorialCompleted.Raise(tutorialId);
  dirty = true;
}

void UserTutorial::ResetTutorial(int tutorialId) {
  std::erase(tutorialPlayeds, tutorialId);
  UpdateRemoteData();
  dirty = true;
}

int UserTutorial::GetCurrentStep(int tutorialId) const { return playingSteps.ValueOr(tutorialId, kNoId); }

void UserTutorial::SetCurrentStep(int tutorialId, int stepId) {
  playingSteps[tutorialId] = stepId;
  dirty = true;
}

void UserTutorial::Fields(Archive& a) {
  a("localOnly", localOnly)("tutorialPlayeds", tutorialPlayeds)("playingSteps", playingSteps);
}

// The cloud copy

void UserTutorial::OnLoad() {
  OnTutorialCompleted.Connect(this, [this](int) { UpdateRemoteData(); });
}

void UserTutorial::UpdateRemoteData() {
  if (const auto remote = RemoteData()) WriteTo(*remote);
}

void UserTutorial::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  if (!remote.TutorialPlayeds) return WriteTo(remote);
  if (!localOnly) tutorialPlayeds = *remote.TutorialPlayeds;
}

void UserTutorial::WriteTo(remotedata::FirestoreUserData& remote) const {
  if (localOnly) return;
  remote.TutorialPlayeds = tutorialPlayeds;
  // A tutorial played on either device stays played.
  remote.AddRequest(remotedata::Meaning::Union(), "TutorialPlayeds", tutorialPlayeds);
}

}  // namespace kivra
