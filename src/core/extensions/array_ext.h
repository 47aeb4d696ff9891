#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "core/extensions/list_ext.h"

/// Helpers for sequences of a fixed length. One that finds nothing returns the element type's default value.
namespace ArrayExt {

using ListExt::Element;
using ListExt::Find;
using ListExt::FindAll;
using ListExt::MinBy;

/// -1 when no element equals `t`.
template <class Array>
int IndexOf(const Array& array, const Element<Array>& t) {
  return ListExt::IndexOf(array, [&](const auto& each) { return each == t; });
}

template <class Array>
bool Contains(const Array& array, const Element<Array>& t) {
  return IndexOf(array, t) >= 0;
}

/// Any element but `except`, unless there is no other.
template <class Array>
Element<Array> Random(const Array& array, const Element<Array>& except) {
  if (std::empty(array)) return {};
  const auto differs = [&](const auto& each) { return !(each == except); };
  if (std::size(array) == 1 || !ListExt::HaveAny(array, differs)) return *std::begin(array);
  return ListExt::DrawUntil(array, differs);
}

template <class Array>
void Fill(Array& array, const Element<Array>& t) {
  std::fill(std::begin(array), std::end(array), t);
}

}  // namespace ArrayExt
