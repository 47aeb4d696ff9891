#pragma once

#include <memory>
#include <string>

#include "engine/prelude.h"

namespace kivra {

/// The root of every content record. Records are shared by `std::shared_ptr` and compared by identity.
class BaseData {
 public:
  /// A new record with a random id.
  explicit BaseData(std::string name) : id(RandomId()), name(std::move(name)) {}
  virtual ~BaseData() = default;

  int id = 0;
  std::string name;

  virtual std::string ToString() const { return name; }
  virtual void Fields(Archive& a) { a("id", id)("name", name); }

  static int RandomId() { return Random::Range(0, std::numeric_limits<int>::max()); }

 protected:
  BaseData() = default;
};

/// A deep copy of what `source` stores; its caches start afresh, and a `BaseData` record gets a new id.
template <class T>
std::shared_ptr<T> Clone(const T& source) {
  auto copy = Archive::Read<std::shared_ptr<T>>(Archive::Write(source));
  if constexpr (std::derived_from<T, BaseData>) copy->id = BaseData::RandomId();
  return copy;
}

}  // namespace kivra
