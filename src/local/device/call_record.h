#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace local {

/// Adds to a stand-in's list of calls, and forgets the older half when a long session has filled it.
template <class T>
void Record(std::vector<T>& calls, std::type_identity_t<T> call) {
  constexpr std::size_t kMostCalls = 2000;
  if (calls.size() >= kMostCalls) calls.erase(calls.begin(), calls.begin() + kMostCalls / 2);
  calls.push_back(std::move(call));
}

}  // namespace local
