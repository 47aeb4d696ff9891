#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/fingerprint.h"

namespace engine {

/// Keeps things that are costly to make for a while after the last frame that used them: the longer they were in use,
/// the longer. A passing size or a counter's value is soon gone, and a closed popup's art waits for its next show.
template <class T>
class FrameCache {
 public:
  explicit FrameCache(std::size_t budgetBytes) : budgetBytes(budgetBytes) {}

  /// Stays valid until the end of the frame.
  template <class Make>
  const T& Get(Fingerprint key, Make make) {
    auto found = entries.find(key.Value());
    if (found == entries.end()) {
      found = entries.emplace(key.Value(), Entry{make()}).first;
      bytes += found->second.value.Bytes();
    }
    Use(found->second);
    return found->second.value;
  }
  /// Null when there is nothing for `key`; what is found counts as used.
  const T* Find(Fingerprint key) {
    const auto found = entries.find(key.Value());
    if (found == entries.end()) return nullptr;
    Use(found->second);
    return &found->second.value;
  }

  void EndFrame() {
    Drop([&](const Entry& entry) { return frame - entry.lastFrame > entry.grace; });
    for (long idle = kLongestGrace / 2; bytes > budgetBytes && idle > 0; idle /= 2) {
      Drop([&](const Entry& entry) { return frame - entry.lastFrame >= idle; });
    }
    ++frame;
  }

  std::size_t Bytes() const { return bytes; }
  void Clear() {
    entries.clear();
    bytes = 0;
  }

 private:
  // In frames.
  static constexpr long kGracePerUse = 20;
  static constexpr long kLongestGrace = 3600;

  struct Entry {
    T value;
    long lastFrame = -1;
    long grace = 0;
  };

  void Use(Entry& entry) {
    if (entry.lastFrame != frame) entry.grace = std::min(entry.grace + kGracePerUse, kLongestGrace);
    entry.lastFrame = frame;
  }

  template <class Predicate>
  void Drop(Predicate isStale) {
    std::erase_if(entries, [&](const auto& keyed) {
      if (!isStale(keyed.second)) return false;
      bytes -= keyed.second.value.Bytes();
      return true;
    });
  }

  std::unordered_map<std::uint64_t, Entry> entries;
  std::size_t budgetBytes;
  std::size_t bytes = 0;
  long frame = 0;
};

}  // namespace engine
