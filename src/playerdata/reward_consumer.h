#pragma once

#include <memory>
#include <string>

#include "definitions/rewards/reward_detail.h"
#include "playerdata/consumed_rewards.h"

namespace kivra {

struct IAPPackage;

/// Grants rewards to the player and saves them at once. Every grant answers `rewardResult`, which the next one
/// replaces: copy it to keep it. A reward that names missing content is logged and skipped.
class RewardConsumer {
 public:
  using OnCompleted = Callback<const ConsumedRewards&>;

  /// A handler must call the callback that it is given. The event starts with one that does not, so a completion
  /// callback runs only through a screen's handler, or at once after the event was cleared.
  class ChestOpenedEvent : public Signal<std::shared_ptr<ChestDetail>, const ConsumedRewards&, OnCompleted> {
   public:
    ChestOpenedEvent();

   private:
    Scope idleHandler;
  };

  inline static AppLocal<ConsumedRewards> rewardResult;
  inline static AppLocal<Signal<const ConsumedRewards&>> onRewardConsumed;
  inline static AppLocal<Signal<std::shared_ptr<IAPPackage>, const ConsumedRewards&>> onIAPPackageConsumed;
  inline static AppLocal<ChestOpenedEvent> onChestOpened;

  /// Null, and nothing granted, unless `multiply` is positive. A bundle of one chest and nothing else opens that chest.
  static const ConsumedRewards* ConsumeReward(const RewardDetail& reward, int multiply = 1);
  /// `reward` is the bundle of the player's copy of `package`.
  static const ConsumedRewards& ConsumeIAPPackage(const std::string& productId, std::shared_ptr<IAPPackage> package,
                                                  const RewardDetail& reward, int multiply = 1);
  /// The content is drawn once and multiplied.
  static const ConsumedRewards& OpenChest(std::shared_ptr<ChestDetail> chest, int multiply,
                                          const OnCompleted& onCompleted = {});
  static const ConsumedRewards& OpenChest(std::shared_ptr<ChestDetail> chest, const OnCompleted& onCompleted = {}) {
    return OpenChest(std::move(chest), 1, onCompleted);
  }
  /// Gives an earlier result once more, but for its keys. Stats are added, and only currencies are saved at once.
  static void ConsumeReward(ConsumedRewards consumedRewards);
};

}  // namespace kivra
