/*
 * Gives an empty player definition its built-in stat and attributes, and finds stats for the rest
 * of the program. Lookups by id go through a cache, lookups by name search `properties` each time.
 */
#include "definitions/properties/user_property_asset.h"

namespace kivra {
namespace {

std::shared_ptr<AttributeDefinition> BuiltInAttribute(const char* name, bool sync, const char* initValue = "") {
  auto attribute = std::make_shared<AttributeDefinition>(name, AttributeType::String);
  attribute->displayName = name;
  attribute->deletable = false;
  attribute->sync = sync;
  attribute->initValue = initValue;
  return attribute;
}

}  // namespace

bool UserPropertyDefinition::Init() {
  // Existing stats make this a no-op, so a second call can't add the built-ins twice.
  if (!stats.empty()) return false;

  // `vip` refers to an element of `stats`, so nothing may be added to that list while it is in
  // use.
  const auto& vip = stats.emplace_back(std::make_shared<StatDefinition>(kVip));
  vip->displayName = kVip;
  vip->safe = true;
  vip->deletable = false;

  attributes.push_back(BuiltInAttribute(kUserId, /*sync=*/false));
  attributes.push_back(BuiltInAttribute(kName, /*sync=*/true));
  attributes.push_back(BuiltInAttribute(kLanguage, /*sync=*/true, "English"));
  DoDeserialize();
  return true;
}

std::shared_ptr<StatDefinition> UserPropertyAsset::FindStat(int statId) const {
  // A new id gets a null entry first, which stays if the search finds nothing.
  const auto [entry, isNew] = stats.try_emplace(statId);
  if (isNew) entry->second = properties.FindStat(statId);
  return entry->second;
}

std::shared_ptr<StatDefinition> UserPropertyAsset::FindStat(std::string_view statName) const {
  return properties.FindStat(statName);
}

void UserPropertyAsset::Fields(Archive& a) { a("properties", properties); }

}  // namespace kivra
