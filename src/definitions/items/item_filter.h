#pragma once

#include "definitions/properties/comparisons.h"
#include "definitions/properties/enum_property.h"

namespace kivra {

class ItemDetail;

enum class MatchType { Or, Must };

struct EnumFilter {
  /// The enum property.
  int id = 0;
  int definitionId = 0;
  std::string value;
  MatchType matchType = MatchType::Or;

  EnumFilter() = default;
  explicit EnumFilter(const EnumPropertyDefinition& property) : id(property.id), definitionId(property.definitionId) {}

  void Fields(Archive& a);
};

/// The search that an author last made among the items of a definition or a random table.
class ItemFilter {
 public:
  std::string searchName;
  int itemDefininitionId;
  bool show = false;
  Records<ItemDetail> filteredItems;

  explicit ItemFilter(int itemDefininitionId = kNoId) : itemDefininitionId(itemDefininitionId) {}

  Records<StatFilter> StatFilters() const { return statFilters; }
  void AddStatFilter(std::shared_ptr<StatFilter> filter);
  void RemoveStatFilter(const std::string& name);
  /// Null when there is none.
  std::shared_ptr<StatFilter> TryGetStatFilter(const std::string& name) const;
  /// Throws `std::out_of_range` when there is none.
  StatFilter& GetStatFilter(const std::string& name) const;

  Records<EnumFilter> EnumFilters() const { return enumFilters; }
  void AddEnumFilter(std::shared_ptr<EnumFilter> filter);
  void RemoveEnumFilter(int id);
  std::shared_ptr<EnumFilter> TryGetEnumFilter(int enumId) const;
  EnumFilter& GetEnumFilter(int enumId) const;

  void Fields(Archive& a);
  void AfterRead();

 private:
  Records<StatFilter> statFilters;
  Records<EnumFilter> enumFilters;
  OrderedMap<std::string, std::shared_ptr<StatFilter>> statFilterMap;
  OrderedMap<int, std::shared_ptr<EnumFilter>> enumFilterMap;
};

}  // namespace kivra
