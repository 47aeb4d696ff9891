#include "core/pools/pool_system.h"

#include "core/pools/pool.h"

namespace kivra {
namespace {

/// An empty template marks a path that has failed to load.
AppLocal<std::map<std::string, Template>> cachedObjects;

}  // namespace

PoolSystem::PoolSystem() = default;
PoolSystem::~PoolSystem() = default;

void PoolSystem::SetObject(const std::string& key, Template source) { (*cachedObjects)[key] = std::move(source); }

Ref<Node> PoolSystem::RequireObject(const Template& source, int preloadCount) {
  const Ref<PoolSystem> system = Ins();
  return system ? system->PoolFor(source).RequiredObject(preloadCount) : nullptr;
}

Ref<Node> PoolSystem::RequireObject(const std::string& key) {
  const Ref<Node> copy = RequireObjectFromResources(key);
  if (!cachedObjects->at(key)) Log::Error("Call SetObject first to make pool for key '{}'", key);
  return copy;
}

Ref<Node> PoolSystem::RequireObjectFromResources(const std::string& path) {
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
  const Ref<PoolSystem> system = Ins();
  if (!system || system->IsBeingDestroyed()) return;
  for (const auto& pool : system->pools) {
    if (pool->HasHandedOut(copy)) return pool->ReturnObject(copy);
  }
  Log::Warning("PoolSystem: {} does not exist in Prefab Object Maps", copy->name);
}

void PoolSystem::ReleasePool(const Template& source) {
  if (Pool* pool = FindPool(source)) pool->DestroyAll();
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

PoolSystem::Pool& PoolSystem::PoolFor(const Template& source) {
  Pool* found = FindPool(source);
  return found ? *found : *pools.emplace_back(std::make_unique<Pool>(source, *this));
}

}  // namespace kivra
