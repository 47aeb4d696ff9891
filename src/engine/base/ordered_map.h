#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// A small map that keeps its keys in the order they were first added. Look-ups are linear, and adding or removing a
/// key moves the values, so hold records that need a stable address by `std::shared_ptr`.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> pairs) {
    for (const auto& [key, value] : pairs) (*this)[key] = value;
  }

  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() { entries.clear(); }

  template <class K>
  const Value* Find(const K& key) const {
    for (const value_type& entry : entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  template <class K>
  Value* Find(const K& key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
  }
  template <class K>
  bool contains(const K& key) const {
    return Find(key) != nullptr;
  }
  template <class K>
  Value ValueOr(const K& key, Value fallback = {}) const {
    const Value* found = Find(key);
    return found ? *found : fallback;
  }
  Value& operator[](const Key& key) {
    Value* found = Find(key);
    return found ? *found : entries.emplace_back(key, Value{}).second;
  }
  template <class K>
  bool erase(const K& key) {
    return std::erase_if(entries, [&](const value_type& entry) { return entry.first == key; }) > 0;
  }

  /// A copy, which is safe to walk while the map changes.
  std::vector<Value> Values() const {
    std::vector<Value> values;
    values.reserve(entries.size());
    for (const value_type& entry : entries) values.push_back(entry.second);
    return values;
  }

  bool operator==(const OrderedMap& other) const { return entries == other.entries; }

 private:
  std::vector<value_type> entries;
};

}  // namespace engine
