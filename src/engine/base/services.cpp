#include "engine/base/services.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/log.h"

namespace engine::detail {
namespace {

struct Entry {
  std::shared_ptr<void> state;
  bool underConstruction = false;
};

constinit std::vector<Entry> entries;
constinit std::vector<Slot> creationOrder;

Entry& EntryFor(Slot& slot) {
  if (slot == 0) {
    slot = std::max<Slot>(entries.size(), 1);
    entries.resize(slot + 1);
  }
  return entries[slot];
}

}  // namespace

void* FindState(Slot slot) { return slot == 0 ? nullptr : entries[slot].state.get(); }

void* CreateState(Slot& slot, const std::type_info& type, std::shared_ptr<void> (*create)()) {
  if (std::exchange(EntryFor(slot).underConstruction, true)) {
    throw std::logic_error(Format("The constructor of {} asks for it again: move that work out of it", TypeName(type)));
  }
  try {
    StoreState(slot, create());
  } catch (...) {
    entries[slot].underConstruction = false;
    throw;
  }
  entries[slot].underConstruction = false;
  return entries[slot].state.get();
}

void StoreState(Slot& slot, std::shared_ptr<void> state) {
  std::swap(EntryFor(slot).state, state);
  std::erase(creationOrder, slot);
  creationOrder.push_back(slot);
}

void DestroyAllState() {
  // A destructor may bring other state back, which then goes too.
  while (!creationOrder.empty()) {
    const Slot newest = creationOrder.back();
    creationOrder.pop_back();
    std::exchange(entries[newest].state, nullptr).reset();
  }
}

void ThrowNotProvided(const std::type_info& type) {
  throw std::logic_error(Format("Nothing provides {0}: call Provide<{0}>() at start-up", TypeName(type)));
}

}  // namespace engine::detail
