#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/base_data.h"
#include "engine/prelude.h"

namespace kivra {

/// Records are shared between lists, maps and caches, and compared by identity.
template <class T>
using Records = std::vector<std::shared_ptr<T>>;

/// The id that names no record.
inline constexpr int kNoId = -1;

/// The first record whose `field` equals `key`, or null.
template <class T, class Field, class Key>
std::shared_ptr<T> FindBy(const Records<T>& records, Field field, const Key& key) {
  for (const auto& record : records) {
    if ((*record).*field == key) return record;
  }
  return nullptr;
}

template <class T>
std::shared_ptr<T> FindById(const Records<T>& records, int id) {
  return FindBy(records, &T::id, id);
}

template <class T>
std::shared_ptr<T> FindByName(const Records<T>& records, std::string_view name) {
  return FindBy(records, &T::name, name);
}

/// The last record in list order whose `requireValue` is at most `value`, or null. The authored order decides.
template <class T>
std::shared_ptr<T> FindLastReached(const Records<T>& records, int value) {
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    if ((*record)->requireValue <= value) return *record;
  }
  return nullptr;
}

/// A field of a record that may be missing; an empty value when it is.
template <class T, class Value, class Holder>
Value FieldOf(const std::shared_ptr<T>& record, Value Holder::* field) {
  return record ? (*record).*field : Value{};
}

/// A clone of each record, in order.
template <class T>
Records<T> CloneAll(const Records<T>& records) {
  Records<T> clones;
  for (const auto& record : records) clones.push_back(kivra::Clone(*record));
  return clones;
}

/// A record that describes a kind of thing: a stat, an item definition, a currency.
struct BaseDefinition : BaseData {
  using BaseData::BaseData;
};

/// One concrete thing of the definition `T`.
template <class T>
struct BaseDetail : BaseData {
  int definitionId = 0;

  BaseDetail() = default;
  explicit BaseDetail(const T& definition) : BaseData(definition.name), definitionId(definition.id) {}

  /// Looked up at every call; null when the catalogue has none.
  std::shared_ptr<T> Definition() const { return GetDefinition(definitionId); }

  void Fields(Archive& a) override {
    BaseData::Fields(a);
    a("definitionId", definitionId);
  }

 protected:
  virtual std::shared_ptr<T> GetDefinition(int id) const = 0;
};

/// Content without an id of its own. A clone has the same stored fields, its own lists and empty caches.
template <class Self>
struct Cloneable {
  std::shared_ptr<Self> Clone() const { return kivra::Clone(static_cast<const Self&>(*this)); }
};

/// The base of a game's own data assets, such as the extra settings of an item.
struct BaseDataAsset {
  virtual ~BaseDataAsset() = default;
};

}  // namespace kivra
