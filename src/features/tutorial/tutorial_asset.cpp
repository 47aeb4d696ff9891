/*
 * Ties the tutorial records to their stored names and looks them up by id. Tutorials and steps lie
 * in two flat lists, joined by the `tutorialId` of a step, so a run gathers its steps by a search
 * through all of them.
 */
#include "features/tutorial/tutorial_asset.h"

#include "core/extensions/list_ext.h"

namespace kivra {

// A new member has to be paired with a name here, or the archive passes it over.
void TutorialDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("allowSkip", allowSkip)("resetOnSkip", resetOnSkip)("nonForce", nonForce)("dependOnTutorial", dependOnTutorial);
  a("defaultDialog", defaultDialog)("defaultInstruction", defaultInstruction);
  a("trackingId", trackingId)("drawTable", drawTable);
}

void TutorialStep::Fields(Archive& a) {
  BaseData::Fields(a);
  a("tutorialId", tutorialId)("delayStart", delayStart);
  a("dialogTitle", dialogTitle)("dialogContent", dialogContent)("customDialog", customDialog);
  a("instruction", instruction)("customInstruction", customInstruction);
  a("showOverlay", showOverlay)("showHandFocus", showHandFocus)("showMaskedFocus", showMaskedFocus);
  a("autoCloseStep", autoCloseStep)("closeAfterSeconds", closeAfterSeconds)("rewind", rewind)("saveStep", saveStep);
  a("autoNextStep", autoNextStep)("eventTrigger", eventTrigger)("actionTrigger", actionTrigger);
  a("latelyFocus", latelyFocus)("latelyDelay", latelyDelay)("skipZoomIn", skipZoomIn);
  a("overridePadding", overridePadding)("zoomPadding", zoomPadding);
  a("overridePosOffset", overridePosOffset)("zoomPosOffset", zoomPosOffset);
  a("overrideAnchorPosOffset", overrideAnchorPosOffset)("zoomAnchorPosOffset", zoomAnchorPosOffset);
}

std::shared_ptr<TutorialDetail> TutorialAsset::FindTutorial(int tutorialId) const {
  return FindById(tutorials, tutorialId);
}

// Keeps the order of `steps`, which is the order of play. An unknown tutorial gives an empty list,
// which `StartTutorial` refuses.
Records<TutorialStep> TutorialAsset::FindSteps(int tutorialId) const {
  return ListExt::FindAll(steps, [&](const auto& step) { return step->tutorialId == tutorialId; });
}

std::shared_ptr<TutorialStep> TutorialAsset::FindStep(int stepId) const { return FindById(steps, stepId); }

// Where several tutorials wait for the same one, the others are not reported. Asked for `kNoId`,
// it finds the first tutorial that depends on none.
std::shared_ptr<TutorialDetail> TutorialAsset::FindTutorialDependOn(int tutorialId) const {
  return FindBy(tutorials, &TutorialDetail::dependOnTutorial, tutorialId);
}

}  // namespace kivra
