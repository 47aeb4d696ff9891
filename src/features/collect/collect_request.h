#pragma once

#include <cstdint>

#include "definitions/typed_ids.h"
#include "engine/render/sprite.h"

namespace kivra {

class Currency;

enum class CollectType { Currency, Item, ChestKey, Stat };

/// A gain that has yet to fly to its counter. Chest keys need no more than this.
struct CollectRequest {
  CollectType type;
  std::int64_t amount;
  Sprite icon;
  /// Optional; flies in place of the icon.
  Template prefab;

  CollectRequest(CollectType type, std::int64_t amount, Sprite icon, Template prefab = {})
      : type(type), amount(amount), icon(std::move(icon)), prefab(std::move(prefab)) {}
  virtual ~CollectRequest() = default;
};

struct CollectCurrency final : CollectRequest {
  CurrencyId currencyId;

  CollectCurrency(const Currency& currency, std::int64_t amount);
};

struct CollectItem final : CollectRequest {
  ItemDefinitionId definitionId;

  CollectItem(ItemDefinitionId definitionId, std::int64_t amount, Sprite icon, Template prefab)
      : CollectRequest(CollectType::Item, amount, std::move(icon), std::move(prefab)), definitionId(definitionId) {}
};

struct CollectStat final : CollectRequest {
  int statId;

  CollectStat(int statId, std::int64_t amount);
};

}  // namespace kivra
