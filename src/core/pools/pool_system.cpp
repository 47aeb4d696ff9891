/*
 * Finds or makes the pool for a template and remembers which template each handed-out copy came
 * from. A key or path is first resolved to a template through cachedObjects; RequireObject then
 * takes a copy from the pool that PoolFor gives and records it in templateObjectMaps. ReturnObject
 * reads that record to find the pool again, so a copy without one is not taken back. ReleasePool
 * and Cleanup destroy copies through the pools.
 */
#include "core/pools/pool_system.h"

#include "core/pools/pool.h"

namespace kivra {
namespace {

/// An empty template marks a path that has failed to load.
AppLocal<std::map<std::string, Template>> cachedObjects;

}  // namespace

// Defined here, where Pool is complete, because the unique_ptrs in `pools` must be able to delete
// one.
PoolSystem::PoolSystem() = default;
PoolSystem::~PoolSystem() = default;

void PoolSystem::SetObject(const std::string& key, Template source) { (*cachedObjects)[key] = std::move(source); }

Ref<Node> PoolSystem::RequireObject(const Template& source, int preloadCount) {
  const Ref<PoolSystem> system = Ins();
  if (!system) return nullptr;
  const Ref<Node> copy = system->PoolFor(source, preloadCount).RequiredObject(preloadCount);
  system->ForgetDestroyedCopies();
  // A copy that its pool took back after a deactivation still has its old entry, so this
  // overwrites it.
  system->templateObjectMaps.insert_or_assign(Owner(copy).Life(), HandedOut{copy, source});
  return copy;
}

// Some copies go with what they were given to and are never returned; their entries would stay for the whole run.
void PoolSystem::ForgetDestroyedCopies() {
  if (templateObjectMaps.size() < handedOutToCheck) return;
  std::erase_if(templateObjectMaps, [](const auto& entry) { return !entry.second.copy; });
  // With 54 entries left the next look comes at 108, with 20 left at 64.
  handedOutToCheck = std::max(kHandedOutChecked, 2 * templateObjectMaps.size());
}

std::size_t PoolSystem::HandedOutCount() {
  const Ref<PoolSystem> system = Existing();
  return system ? system->templateObjectMaps.size() : 0;
}

Ref<Node> PoolSystem::RequireObject(const std::string& key) {
  const Ref<Node> copy = RequireObjectFromResources(key);
  // The call above has added the key if it was new, so at() finds it.
  if (!cachedObjects->at(key)) Log::Error("Call SetObject first to make pool for key '{}'", key);
  return copy;
}

Ref<Node> PoolSystem::RequireObjectFromResources(const std::string& path) {
  // A path is looked up once: after a failure the empty template stays, and later calls return
  // nothing without a second load error, until SetObject replaces it.
  const auto [entry, isNew] = cachedObjects->try_emplace(path);
  Template& source = entry->second;
  if (isNew && Template::IsRegistered(path)) {
    source = Template::Named(path);
  } else if (isNew) {
    Log::Error("DefaultPool failed to load \"{}\" . Make sure it's in a \"Resources\" folder.", path);
  }
  return source ? RequireObject(source) : nullptr;
}

void PoolSystem::ReturnObject(Ref<Node> copy) {
  const Ref<PoolSystem> system = Existing();
  if (!system || system->IsBeingDestroyed()) return;
  const auto entry = system->templateObjectMaps.find(Owner(copy).Life());
  if (entry == system->templateObjectMaps.end()) {
    Log::Warning("PoolSystem: {} does not exist in Prefab Object Maps", copy ? copy->name : "a destroyed copy");
    return;
  }
  Pool* pool = FindPool(entry->second.source);
  if (!pool) return Log::Warning("Object with Id: {} does not have pool", entry->second.source.Name());
  pool->ReturnObject(copy);
  // With the entry gone, returning the same copy again ends in the warning above.
  system->templateObjectMaps.erase(entry);
}

void PoolSystem::ReleasePool(const Template& source) {
  const Ref<PoolSystem> system = Existing();
  Pool* pool = FindPool(source);
  // FindPool gives null without a system too, so `system` is set from here on.
  if (!pool) return;
  pool->DestroyAll();
  std::erase_if(system->pools, [pool](const std::unique_ptr<Pool>& each) { return each.get() == pool; });
}

void PoolSystem::Cleanup() {
  const Ref<PoolSystem> system = Existing();
  if (!system) return;
  for (const auto& pool : system->pools) pool->DestroyFree();
}

PoolSystem::Pool* PoolSystem::FindPool(const Template& source) {
  const Ref<PoolSystem> system = Existing();
  if (!system) return nullptr;
  for (const auto& pool : system->pools) {
    if (pool->source == source) return pool.get();
  }
  return nullptr;
}

// Whether copies keep a place on screen is known from a copy, so a new pool starts from its first one.
PoolSystem::Pool& PoolSystem::PoolFor(const Template& source, int preloadCount) {
  if (Pool* found = FindPool(source)) return *found;
  Node& first = source.Instantiate(ContainerFor(source).SetWorldPosition(Pool::s_initPosition));
  std::unique_ptr<Pool> pool;
  if (RectTransformPool::Fits(first)) {
    pool = std::make_unique<RectTransformPool>(source, *this);
  } else {
    pool = std::make_unique<Pool>(source, *this);
  }
  // With a count of 5, Begin leaves five free copies, so the RequiredObject that follows need not
  // make more.
  pool->Begin(first, std::max(preloadCount, 1));
  return *pools.emplace_back(std::move(pool));
}

Node& PoolSystem::ContainerFor(const Template& source) {
  auto found = std::ranges::find(containers, source, &Container::source);
  // Inserting may move the entries, so `found` is taken anew.
  if (found == containers.end()) found = containers.insert(found, {source, nullptr});
  if (!found->node || found->node->IsBeingDestroyed()) found->node = node->AddChild(source.Name() + "s");
  return *found->node;
}

}  // namespace kivra
