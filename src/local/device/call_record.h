#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace local {

/// Adds to a stand-in's list of calls, and forgets the older half when a long session has filled it.
template <class T>
void Record(std::vector<T>& calls, std::type_identity_t<T> call) {
  // A few hundred calls are all that anyone looks back on, and a stand-in's notes stay a small part of the game.
  constexpr std::size_t kMostCalls = 256;
  if (calls.size() >= kMostCalls) calls.erase(calls.begin(), calls.begin() + kMostCalls / 2);
  calls.push_back(std::move(call));
}

}  // namespace local
