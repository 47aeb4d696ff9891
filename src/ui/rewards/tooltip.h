#pragma once

#include <memory>

#include "definitions/rewards/reward_object.h"

struct StatDetail;

namespace kivra {

struct ChestDetail;
struct CurrencyDefinition;
class ItemDetail;
class RandomDetail;
class UIReward;

/// Turns a reward on screen into a request for a tooltip beside a node. A game answers the kinds that it can show.
class Tooltip {
 public:
  using RequestChestTooltip = Signal<Node&, const ChestDetail&>;
  using RequestItemTooltip = Signal<Node&, const ItemDetail&>;
  using RequestRandomItemTooltip = Signal<Node&, const RandomDetail&>;
  using RequestCurrencyTooltip = Signal<Node&, const CurrencyDefinition&>;
  using RequestStatTooltip = Signal<Node&, const StatDetail&>;

  inline static AppLocal<RequestChestTooltip> requestChestTooltip;
  inline static AppLocal<RequestItemTooltip> requestItemTooltip;
  inline static AppLocal<RequestRandomItemTooltip> requestRandomItemTooltip;
  inline static AppLocal<RequestCurrencyTooltip> requestCurrencyTooltip;
  /// For a game to raise; nothing here does.
  inline static AppLocal<RequestStatTooltip> requestStatTooltip;

  /// Whether anybody answers requests about rewards of that kind.
  static bool IsAnswered(RewardType type);

  /// Beside the row's info button. Content that is missing is only logged.
  static void ShowReward(const UIReward& uiReward);

  // These throw when given nothing.
  static void ShowChestTooltip(Node& target, const std::shared_ptr<ChestDetail>& chestDetail);
  static void ShowItemTooltip(Node& target, const std::shared_ptr<ItemDetail>& itemDetail);
  static void ShowRandomItemTooltip(Node& target, const std::shared_ptr<RandomDetail>& randomDetail);
  static void ShowCurrencyTooltip(Node& target, const std::shared_ptr<CurrencyDefinition>& currency);
};

}  // namespace kivra
