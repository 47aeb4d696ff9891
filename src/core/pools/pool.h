#pragma once

#include <unordered_map>
#include <vector>

#include "core/pools/pool_system.h"

namespace kivra {

/// The copies of one template.
class PoolSystem::Pool {
 public:
  Pool(Template source, PoolSystem& system) : source(std::move(source)), system(system) {}
  virtual ~Pool() = default;

  /// Where containers stand and new copies are made.
  static constexpr Vec2 s_initPosition{0, 0};

  const Template source;

  int FreeCount() const { return static_cast<int>(freeObjects.size()); }
  /// The first is handed out first.
  const std::vector<Ref<Node>>& FreeList() const { return freeObjects; }
  std::vector<Ref<Node>> AllList() const;

  /// Makes the pool's first copies, of which `first` is one already.
  void Begin(Node& first, int size);
  Ref<Node> RequiredObject(int preloadCount);
  void ReturnObject(const Ref<Node>& copy);
  void DestroyFree();
  void DestroyAll();

 protected:
  /// Puts a copy that has come back under the container, at its origin.
  virtual void ReturnToContainer(Node& obj);
  virtual void AddNewObject(Node& newObj);
  virtual void CleanUp(Node& obj);

  Node& GetContainer();

 private:
  void UpdateFreeObject();
  void PreLoad(int size);
  void Prepare(Node& copy);

  PoolSystem& system;
  std::vector<Ref<Node>> freeObjects;
  std::vector<Ref<Node>> requiredObjects;
};

/// For templates laid out on screen, whose copies keep where they stand when they come back.
class PoolSystem::RectTransformPool final : public Pool {
 public:
  using Pool::Pool;

  /// Whether copies like `copy` take this kind of pool.
  static bool Fits(const Node& copy);

 protected:
  void ReturnToContainer(Node& obj) override;
  void AddNewObject(Node& newObj) override;
  void CleanUp(Node& obj) override;

 private:
  std::unordered_map<const detail::Life*, Ref<Node>> rects;
};

}  // namespace kivra
