#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/time/random.h"

/// Helpers for sequences and lists. A getter or test may be a function or a pointer to a member. One that finds nothing
/// returns the element type's default value: null, 0 or false.
namespace ListExt {

template <class Sequence>
using Element = std::iter_value_t<decltype(std::begin(std::declval<const Sequence&>()))>;

template <class Getter, class Sequence>
using KeyOf = std::decay_t<std::invoke_result_t<Getter&, const Element<Sequence>&>>;

template <class Sequence>
int Count(const Sequence& sequence) {
  return static_cast<int>(std::distance(std::begin(sequence), std::end(sequence)));
}

namespace detail {

template <class Function, class T>
decltype(auto) CallAt(Function& function, T&& element, int position) {
  if constexpr (std::invocable<Function&, T, int>) {
    return std::invoke(function, element, position);
  } else {
    return std::invoke(function, element);
  }
}

template <class T>
bool Holds(const std::vector<T>& list, const T& element) {
  return std::find(list.begin(), list.end(), element) != list.end();
}

template <class T>
bool IsNull(const T& element) {
  if constexpr (std::is_pointer_v<T> || requires { element.operator->(); }) return !element;
  return false;
}

/// Takes out the first element equal to the one at `index`: with repeated values, the earliest of them.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
  if (list.empty()) throw std::out_of_range("List is empty!");
  auto taken = list.begin() + index;
  if constexpr (std::equality_comparable<T>) taken = std::find(list.begin(), taken, *taken);
  T element = std::move(*taken);
  list.erase(taken);
  return element;
}

template <class Sequence, class Getter, class Key, class Beats>
Element<Sequence> Best(const Sequence& sequence, Getter& valueGetter, Key best, Beats beats) {
  auto winner = std::end(sequence);
  for (auto each = std::begin(sequence); each != std::end(sequence); ++each) {
    Key value = std::invoke(valueGetter, *each);
    if (!beats(value, best)) continue;
    best = std::move(value);
    winner = each;
  }
  return winner == std::end(sequence) ? Element<Sequence>{} : *winner;
}

/// Keys that are not numbers go last, which keeps the order strict.
template <class T, class Getter, class Before>
void Sort(std::vector<T>& list, Getter& getter, Before before) {
  std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
    const auto keyA = std::invoke(getter, a);
    const auto keyB = std::invoke(getter, b);
    return keyB != keyB ? keyA == keyA : before(keyA, keyB);
  });
}

}  // namespace detail

// Walking and mapping. `action` and `getter` may take the position as a second argument.

template <class Sequence, class Action>
void ForEach(Sequence&& sequence, Action action) {
  int position = 0;
  for (auto&& element : sequence) detail::CallAt(action, element, position++);
}

template <class Sequence, class Getter>
auto Map(const Sequence& sequence, Getter getter) {
  std::vector<std::decay_t<decltype(detail::CallAt(getter, *std::begin(sequence), 0))>> results;
  int position = 0;
  for (const auto& element : sequence) results.push_back(detail::CallAt(getter, element, position++));
  return results;
}

template <class T, class Getter>
auto ToArray(const std::vector<T>& list, Getter getter) {
  return Map(list, getter);
}

/// Of two elements with one key, the later wins.
template <class Sequence, class KeyGetter, class ValueGetter = std::identity>
auto ToMap(const Sequence& sequence, KeyGetter keyGetter, ValueGetter valueGetter = {}) {
  engine::OrderedMap<KeyOf<KeyGetter, Sequence>, KeyOf<ValueGetter, Sequence>> map;
  for (const auto& element : sequence) {
    auto& value = map[std::invoke(keyGetter, element)];
    value = std::invoke(valueGetter, element);
  }
  return map;
}

/// Groups by key, in the order the keys are first met.
template <class Sequence, class KeyGetter, class ValueGetter = std::identity>
auto ToListMap(const Sequence& sequence, KeyGetter keyGetter, ValueGetter valueGetter = {}) {
  engine::OrderedMap<KeyOf<KeyGetter, Sequence>, std::vector<KeyOf<ValueGetter, Sequence>>> map;
  for (const auto& element : sequence) {
    map[std::invoke(keyGetter, element)].push_back(std::invoke(valueGetter, element));
  }
  return map;
}

template <class Sequence, class KeyGetter>
auto ToMapCount(const Sequence& sequence, KeyGetter keyGetter) {
  engine::OrderedMap<KeyOf<KeyGetter, Sequence>, int> counts;
  for (const auto& element : sequence) ++counts[std::invoke(keyGetter, element)];
  return counts;
}

// Searching

template <class Sequence, class Predicate>
Element<Sequence> Find(const Sequence& sequence, Predicate predict) {
  const auto found = std::find_if(std::begin(sequence), std::end(sequence), std::ref(predict));
  return found == std::end(sequence) ? Element<Sequence>{} : *found;
}

template <class Sequence, class Predicate>
std::vector<Element<Sequence>> FindAll(const Sequence& sequence, Predicate predict,
                                       int maxAmount = std::numeric_limits<int>::max()) {
  std::vector<Element<Sequence>> found;
  for (const auto& element : sequence) {
    if (std::invoke(predict, element)) found.push_back(element);
    if (Count(found) == maxAmount) break;
  }
  return found;
}

/// -1 when no element passes.
template <class Sequence, class Predicate>
int IndexOf(const Sequence& list, Predicate predicate) {
  const auto found = std::find_if(std::begin(list), std::end(list), std::ref(predicate));
  return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class Sequence, class Predicate>
bool HaveAny(const Sequence& list, Predicate predict) {
  return IndexOf(list, predict) >= 0;
}

// The earliest element whose key is the largest or smallest, and beyond the start value.

template <class Sequence, class Getter>
Element<Sequence> Max(const Sequence& sequence, Getter valueGetter, KeyOf<Getter, Sequence> initValue) {
  return detail::Best(sequence, valueGetter, std::move(initValue), std::greater());
}

template <class Sequence, class Getter>
Element<Sequence> Min(const Sequence& sequence, Getter valueGetter, KeyOf<Getter, Sequence> initValue) {
  return detail::Best(sequence, valueGetter, std::move(initValue), std::less());
}

template <class Sequence, class Getter, class Key = KeyOf<Getter, Sequence>>
Element<Sequence> MaxBy(const Sequence& sequence, Getter valueGetter,
                        Key maxValue = std::numeric_limits<Key>::lowest()) {
  return Max(sequence, valueGetter, maxValue);
}

template <class Sequence, class Getter, class Key = KeyOf<Getter, Sequence>>
Element<Sequence> MinBy(const Sequence& sequence, Getter valueGetter, Key minValue = std::numeric_limits<Key>::max()) {
  return Min(sequence, valueGetter, minValue);
}

// Taking, putting and removing. `Pop`, `Shift` and `PopRandom` throw on an empty list.

template <class T>
T Pop(std::vector<T>& list) {
  return detail::TakeAt(list, Count(list) - 1);
}

template <class T>
T Shift(std::vector<T>& list) {
  return detail::TakeAt(list, 0);
}

template <class T>
T RemoveLast(std::vector<T>& list) {
  return list.empty() ? T{} : Pop(list);
}

template <class T>
std::vector<T>& Unshift(std::vector<T>& list, std::type_identity_t<T> t) {
  list.insert(list.begin(), std::move(t));
  return list;
}

/// Takes out the first element that passes.
template <class T, class Predicate>
T Remove(std::vector<T>& list, Predicate predicate) {
  const int index = IndexOf(list, predicate);
  return index < 0 ? T{} : detail::TakeAt(list, index);
}

/// Returns the elements that it took out.
template <class T, std::predicate<const T&> Predicate>
std::vector<T> RemoveAll(std::vector<T>& list, Predicate predicate) {
  const auto first = std::stable_partition(list.begin(), list.end(), std::not_fn(predicate));
  std::vector<T> removed(first, list.end());
  list.erase(first, list.end());
  return removed;
}

/// Returns how many elements it took out.
template <class T>
int RemoveAll(std::vector<T>& list, std::vector<T> subList) {
  return static_cast<int>(std::erase_if(list, [&](const T& each) { return detail::Holds(subList, each); }));
}

/// Does nothing when there is no such position.
template <class T>
void Replace(std::vector<T>& list, std::type_identity_t<T> t, int index) {
  if (index >= 0 && index < Count(list)) list[index] = std::move(t);
}

template <class T>
void Fill(std::vector<T>& list, int amount, std::type_identity_t<T> value) {
  list.assign(std::max(amount, 0), value);
}

template <class T, std::invocable Creator>
void Fill(std::vector<T>& list, int amount, Creator creator) {
  list.clear();
  std::generate_n(std::back_inserter(list), amount, creator);
}

// Random picks

/// Draws until an element passes. The caller makes sure that one does.
template <class Sequence, class Predicate>
Element<Sequence> DrawUntil(const Sequence& sequence, Predicate accepts) {
  while (true) {
    const auto drawn = std::next(std::begin(sequence), engine::Random::Range(0, Count(sequence)));
    if (accepts(*drawn)) return *drawn;
  }
}

/// One element that is not among `excepts`; none when there are as many exclusions as elements.
template <class Sequence>
Element<Sequence> Random(const Sequence& sequence, const std::vector<Element<Sequence>>& excepts = {}) {
  const int count = Count(sequence);
  if (count == 1 && (excepts.empty() || detail::IsNull(excepts.front()))) return *std::begin(sequence);

  const auto allowed = [&](const Element<Sequence>& each) {
    if constexpr (std::equality_comparable<Element<Sequence>>) return !detail::Holds(excepts, each);
    return true;
  };
  if (Count(excepts) >= count || !HaveAny(sequence, allowed)) return {};
  return DrawUntil(sequence, allowed);
}

/// `amount` elements from different positions. When there are no more than that, all of them in their order.
template <class Sequence>
std::vector<Element<Sequence>> Random(const Sequence& sequence, int amount,
                                      const std::vector<Element<Sequence>>& excepts) {
  auto pool = FindAll(sequence, [&](const Element<Sequence>& each) { return !detail::Holds(excepts, each); });
  if (amount >= Count(pool)) return pool;

  std::vector<Element<Sequence>> drawn;
  Fill(drawn, amount, [&] { return detail::TakeAt(pool, engine::Random::Range(0, Count(pool))); });
  return drawn;
}

template <class T>
T PopRandom(std::vector<T>& list) {
  return list.size() <= 1 ? Pop(list) : detail::TakeAt(list, engine::Random::Range(0, Count(list)));
}

template <class List>
void Shuffle(List& list) {
  const int count = Count(list);
  for (int i = 0; i < count - 1; ++i) std::iter_swap(list.begin() + i, list.begin() + engine::Random::Range(i, count));
}

// Neighbours and slices

/// An element that is not in the list is followed by the first.
template <class T>
T Next(const std::vector<T>& list, const std::type_identity_t<T>& from, bool loop = false) {
  const int next = IndexOf(list, [&](const T& each) { return each == from; }) + 1;
  if (next < Count(list)) return list[next];
  return loop ? list.at(0) : T{};
}

/// Throws when `from` is not in the list.
template <class T>
T Prev(const std::vector<T>& list, const std::type_identity_t<T>& from, bool loop = false) {
  const int index = IndexOf(list, [&](const T& each) { return each == from; });
  if (index != 0) return list.at(index - 1);
  return loop ? list.back() : T{};
}

/// The key after the key `from`. Without `loop` the last key is followed by itself.
template <class T, std::invocable<const T&> Getter>
auto Next(const std::vector<T>& list, const KeyOf<Getter, std::vector<T>>& from, Getter getter, bool loop = true) {
  const int index = IndexOf(list, [&](const T& each) { return std::invoke(getter, each) == from; });
  const bool isLast = index + 1 == Count(list);
  return std::invoke(getter, list.at(!isLast ? index + 1 : loop ? 0 : index));
}

/// With `allowLoop` the slice wraps round, once at most.
template <class T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int amount = std::numeric_limits<int>::max(),
                       bool allowLoop = false) {
  const int count = Count(list);
  std::vector<T> slice;
  if (fromIdx >= count || amount <= 0) return slice;
  if (fromIdx < 0) throw std::out_of_range("A slice cannot start before its list");

  const int length = std::min(amount, allowLoop ? count : count - fromIdx);
  for (int i = 0; i < length; ++i) slice.push_back(list[(fromIdx + i) % count]);
  return slice;
}

// Sorting in place. Elements with equal keys keep their order.

template <class T, class Getter>
void SortAsc(std::vector<T>& sequence, Getter getter) {
  detail::Sort(sequence, getter, std::less());
}

template <class T, class Getter>
void SortDesc(std::vector<T>& sequence, Getter getter) {
  detail::Sort(sequence, getter, std::greater());
}

}  // namespace ListExt
