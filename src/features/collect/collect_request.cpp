/*
 * Builds the currency and stat requests, taking the icon from the currency or the stat's
 * definition, so that callers give only what was gained and how much.
 */
#include "features/collect/collect_request.h"

#include "definitions/properties/user_property_asset.h"
#include "playerdata/currency.h"

namespace kivra {

CollectCurrency::CollectCurrency(const Currency& currency, std::int64_t amount)
    : CollectRequest(CollectType::Currency, amount, currency.Icon()), currencyId(currency.Id()) {}

CollectStat::CollectStat(int statId, std::int64_t amount)
    : CollectRequest(CollectType::Stat, amount,
                     FieldOf(UserPropertyAsset::Require().FindStat(statId), &StatDefinition::displayIcon)),
      statId(statId) {}

}  // namespace kivra
