/*
 * Turns counted game actions into package offers at locations. Init files one record per catalogue
 * trigger under its action ids, so it has to run before actions are reported. OnUserAction raises
 * the progress of an action's records and queues the activable ones by location. OnEnterLocation
 * then raises one random package to the listeners for each queued trigger that has something for
 * this player. A trigger with nothing to offer stays queued with its progress, so a later visit
 * tries it again.
 */
#include "store/triggers/iap_trigger_controller.h"

#include "definitions/catalogues/iap_package_asset.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

bool StatPasses(const ComparableValueInt& comparison) {
  return comparison.Compare(UserData::Stat(comparison.contentId).AsInt());
}

// A scope other than these two never holds, and neither does a condition on a currency that the
// lookup does not find.
bool IsSatify(const IAPTriggerCondition& condition) {
  if (condition.scope == IAPTriggerCondition::Scope::UserStat) return StatPasses(condition);
  if (condition.scope != IAPTriggerCondition::Scope::UserCurrency) return false;
  const auto currency = UserCurrency::Get(condition.contentId);
  return currency && condition.Compare(Saturate<int>(currency->Value()));
}

bool SatifyUserTargeted(const IAPTrigger& trigger) {
  // A trigger without conditions passes: all_of is true of an empty range, where any_of would be
  // false.
  const bool needsAll = trigger.triggerType == TriggerType::AllConditionsMatched || trigger.conditions.empty();
  return needsAll ? std::ranges::all_of(trigger.conditions, IsSatify)
                  : std::ranges::any_of(trigger.conditions, IsSatify);
}

// The first content whose stats all pass decides, even if its own list is empty, so the order
// matters. One without stats matches every player and hides those after it.
std::vector<IAPPackageId> FindPackageIdsByUserTargeted(const std::vector<IAPTriggerTargetedContent>& targetedContents) {
  for (const IAPTriggerTargetedContent& content : targetedContents) {
    if (std::ranges::all_of(content.userStats, StatPasses)) return content.contents;
  }
  return {};
}

/// What the trigger may offer this player now.
std::vector<IAPPackageId> OffersOf(const IAPTrigger& trigger) {
  if (!SatifyUserTargeted(trigger)) return {};
  const bool targeted = trigger.userTargeted && !trigger.targetedContents.empty();
  return targeted ? FindPackageIdsByUserTargeted(trigger.targetedContents) : trigger.nonTargetedPackageIds;
}

}  // namespace

void IAPTriggerListener::OnEnable() {
  if (const auto controller = IAPTriggerController::Ins()) controller->RegisterListener(*this);
}

void IAPTriggerListener::OnDisable() {
  if (const auto controller = IAPTriggerController::Existing()) controller->UnregisterListener(*this);
}

void IAPTriggerController::Init() {
  for (const auto& trigger : IAPPackageAsset::Require().triggers) {
    const auto& data = triggerDatas.emplace_back(std::make_shared<IAPTriggerData>(trigger));
    // The record is shared, not copied: a trigger with actions 3 and 5 has progress 2 after one of
    // each.
    for (const int actionId : trigger->actions) actionTriggerDatas[actionId].push_back(data);
  }
}

void IAPTriggerController::OnUserAction(const ActionData& action, std::int64_t /*value*/) {
  const auto counting = actionTriggerDatas.find(action.id);
  if (counting == actionTriggerDatas.end()) return;
  for (const auto& data : counting->second) {
    ++data->progress;
    if (data->Activable()) AddToActive(data);
  }
}

void IAPTriggerController::OnEnterLocation(LocationId location) {
  // Walks a copy, because RemoveFromActive erases from the queue itself, and so may a listener
  // that enters the location again.
  for (const auto& data : Records<IAPTriggerData>(GetActives(location))) {
    if (!data->Activable()) continue;
    const std::vector<IAPPackageId> offers = OffersOf(*data->Trigger());
    if (offers.empty()) continue;
    // Before the listeners hear: the screen that one opens may enter this location again.
    data->progress = 0;
    ++data->eventCount;
    RemoveFromActive(data);
    listeners.Raise(ListExt::Random(offers));
  }
}

// OnUserAction calls this at each further action of a trigger that is already waiting, which must
// not queue it twice.
void IAPTriggerController::AddToActive(const std::shared_ptr<IAPTriggerData>& data) {
  Records<IAPTriggerData>& actives = GetActives(data->Trigger()->locationId);
  if (std::ranges::find(actives, data) == actives.end()) actives.push_back(data);
}

void IAPTriggerController::RemoveFromActive(const std::shared_ptr<IAPTriggerData>& data) {
  std::erase(GetActives(data->Trigger()->locationId), data);
}

void IAPTriggerController::RegisterListener(IAPTriggerListener& listener) {
  listeners.Connect(&listener, &IAPTriggerListener::OnIAPTrigger);
}

void IAPTriggerController::UnregisterListener(IAPTriggerListener& listener) { listeners.Disconnect(listener); }

}  // namespace kivra
