#pragma once

#include <vector>

#include "core/pools/pool_system.h"

namespace kivra {

/// The copies of one template.
class PoolSystem::Pool {
 public:
  Pool(Template source, PoolSystem& system) : source(std::move(source)), system(system) {}

  const Template source;

  int FreeCount() const { return static_cast<int>(freeObjects.size()); }
  /// The first is handed out first.
  const std::vector<Ref<Node>>& FreeList() const { return freeObjects; }
  std::vector<Ref<Node>> AllList() const;
  bool HasHandedOut(const Ref<Node>& copy) const;

  Ref<Node> RequiredObject(int preloadCount);
  void ReturnObject(const Ref<Node>& copy);
  void DestroyFree();
  void DestroyAll();

 private:
  void UpdateFreeObject();
  void PreLoad(int size);
  Node& GetContainer();
  void ReturnToContainer(Node& copy);

  PoolSystem& system;
  Ref<Node> container;
  std::vector<Ref<Node>> freeObjects;
  std::vector<Ref<Node>> requiredObjects;
};

}  // namespace kivra
