#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/action_data.h"
#include "core/singleton.h"
#include "definitions/catalogues/iap_trigger.h"

namespace kivra {

/// Shows the offers of the triggers while it is enabled. Overrides of the two hooks call the ones here.
class IAPTriggerListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnIAPTrigger(IAPPackageId iapPackageId) = 0;
};

/// Counts game actions for the catalogue's triggers, and has those that are ready offer a package at their location.
/// Every run counts from 0.
class IAPTriggerController final : public SingletonMono<IAPTriggerController> {
 public:
  void Init();
  /// An action counts once, whatever its arguments and value.
  void OnUserAction(const ActionData& action, std::int64_t value);
  void OnEnterLocation(LocationId location);

  void RegisterListener(IAPTriggerListener& listener);
  void UnregisterListener(IAPTriggerListener& listener);

 private:
  Records<IAPTriggerData>& GetActives(int locationId) { return activableTriggers[locationId]; }
  void AddToActive(const std::shared_ptr<IAPTriggerData>& data);
  void RemoveFromActive(const std::shared_ptr<IAPTriggerData>& data);

  /// By action id.
  std::map<int, Records<IAPTriggerData>> actionTriggerDatas;
  /// By location id.
  std::map<int, Records<IAPTriggerData>> activableTriggers;
  Records<IAPTriggerData> triggerDatas;
  Signal<IAPPackageId> listeners;
};

}  // namespace kivra
