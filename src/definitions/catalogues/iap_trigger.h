#pragma once

#include "definitions/properties/comparisons.h"
#include "definitions/typed_ids.h"

namespace kivra {

enum class TriggerType { AllConditionsMatched, AnyConditionMatched };

struct IAPTriggerCondition : ComparableValueInt {
  enum class Scope { UserStat, UserCurrency };

  /// What `contentId` names.
  Scope scope = Scope::UserStat;

  void Fields(Archive& a);
};

/// The packages offered to players whose stats pass every comparison.
struct IAPTriggerTargetedContent : Cloneable<IAPTriggerTargetedContent> {
  std::string name;
  std::vector<ComparableValueInt> userStats;
  std::vector<IAPPackageId> contents;

  explicit IAPTriggerTargetedContent(std::string name = {}) : name(std::move(name)) {}
  void Fields(Archive& a);
};

/// Offers a package at a location once the player has done enough of certain actions.
struct IAPTrigger : BaseData {
  int locationId = kNoId;
  /// How many counted actions make it ready.
  int frequences = 1;
  /// How many offers it may make in one run.
  int sessionEvent = 1;
  TriggerType triggerType = TriggerType::AllConditionsMatched;
  bool userTargeted = false;
  std::vector<IAPPackageId> nonTargetedPackageIds;
  std::vector<IAPTriggerTargetedContent> targetedContents;
  std::vector<IAPTriggerCondition> conditions;
  /// The action definitions that count.
  std::vector<int> actions;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

/// How far one trigger has come in this run.
class IAPTriggerData {
 public:
  /// Counted actions since the last offer.
  int progress = 0;
  /// Offers made.
  int eventCount = 0;

  explicit IAPTriggerData(std::shared_ptr<IAPTrigger> trigger) : trigger(std::move(trigger)) {}

  const std::shared_ptr<IAPTrigger>& Trigger() const { return trigger; }
  bool Activable() const { return progress >= trigger->frequences && eventCount < trigger->sessionEvent; }
  std::string ToString() const { return trigger->name; }

 private:
  std::shared_ptr<IAPTrigger> trigger;
};

}  // namespace kivra
