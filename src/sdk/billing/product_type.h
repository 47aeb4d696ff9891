/*
 * Sorts store products by kind; a ProductDefinition starts as Consumable.
 */
#pragma once

namespace sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

}  // namespace sdk
