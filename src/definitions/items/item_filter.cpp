/*
 * Keeps the stat and enum conditions of an item search, each kind as a list and as a map. The
 * lists hold the order and go to the archive, and the maps serve lookup by name or id. Adding and
 * removing change both, and `AfterRead` fills the maps from the lists.
 */
#include "definitions/items/item_filter.h"

namespace kivra {
namespace {

template <class Filter, class Key>
Filter& Required(const std::shared_ptr<Filter>& filter, const Key& key) {
  // Turns the null of a `TryGet` method into an exception, so that the `Get` methods can return a
  // reference.
  if (!filter) throw std::out_of_range(Format("There is no filter for '{0}'", key));
  return *filter;
}

}  // namespace

void EnumFilter::Fields(Archive& a) {
  a("id", id)("definitionId", definitionId)("value", value)("matchType", matchType);
}

void ItemFilter::AddStatFilter(std::shared_ptr<StatFilter> filter) {
  // The map copies the pointer before the next line moves it into the list.
  statFilterMap[filter->name] = filter;
  statFilters.push_back(std::move(filter));
}

void ItemFilter::RemoveStatFilter(const std::string& name) {
  // Fetched before the map entry goes, because the list is searched by pointer.
  const auto filter = TryGetStatFilter(name);
  statFilterMap.erase(name);
  std::erase(statFilters, filter);
}

std::shared_ptr<StatFilter> ItemFilter::TryGetStatFilter(const std::string& name) const {
  return statFilterMap.ValueOr(name);
}

StatFilter& ItemFilter::GetStatFilter(const std::string& name) const { return Required(TryGetStatFilter(name), name); }

void ItemFilter::AddEnumFilter(std::shared_ptr<EnumFilter> filter) {
  enumFilterMap[filter->id] = filter;
  enumFilters.push_back(std::move(filter));
}

void ItemFilter::RemoveEnumFilter(int id) {
  std::erase(enumFilters, TryGetEnumFilter(id));
  enumFilterMap.erase(id);
}

std::shared_ptr<EnumFilter> ItemFilter::TryGetEnumFilter(int enumId) const { return enumFilterMap.ValueOr(enumId); }

EnumFilter& ItemFilter::GetEnumFilter(int enumId) const { return Required(TryGetEnumFilter(enumId), enumId); }

void ItemFilter::Fields(Archive& a) {
  // `filteredItems` is not passed on, so the criteria are stored without their results.
  a("statFilters", statFilters)("enumFilters", enumFilters)("searchName", searchName);
  a("itemDefininitionId", itemDefininitionId)("show", show);
}

void ItemFilter::AfterRead() {
  // If two filters share a name, lookup finds the later one, while both stay in the list.
  for (const auto& filter : statFilters) statFilterMap[filter->name] = filter;
  for (const auto& filter : enumFilters) enumFilterMap[filter->id] = filter;
}

}  // namespace kivra
