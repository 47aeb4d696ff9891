/*
 * Serialises the triggers that offer packages, along with their nested conditions and targeted
 * contents.
 */
#include "definitions/catalogues/iap_trigger.h"

namespace kivra {

void IAPTriggerCondition::Fields(Archive& a) {
  ComparableValueInt::Fields(a);
  // Only conditions carry a scope; the entries of `userStats` are plain comparisons without one.
  a("scope", scope);
}

void IAPTriggerTargetedContent::Fields(Archive& a) { a("name", name)("userStats", userStats)("contents", contents); }

void IAPTrigger::Fields(Archive& a) {
  BaseData::Fields(a);
  a("locationId", locationId)("frequences", frequences)("sessionEvent", sessionEvent)("triggerType", triggerType);
  a("userTargeted", userTargeted)("nonTargetedPackageIds", nonTargetedPackageIds);
  a("targetedContents", targetedContents)("conditions", conditions)("actions", actions);
}

}  // namespace kivra
