#include "core/pools/pool.h"

#include "core/extensions/array_ext.h"

namespace kivra {
namespace {

bool IsGone(const Ref<Node>& copy) { return !copy || copy->IsBeingDestroyed(); }

bool HasRectangle(const Node& node) { return node.SizeDelta() != Vec2(0) || node.AnchorMin() != node.AnchorMax(); }

void DestroyEach(std::vector<Ref<Node>>& copies) {
  for (const Ref<Node>& copy : std::exchange(copies, {})) {
    if (copy) copy->Destroy();
  }
}

}  // namespace

std::vector<Ref<Node>> PoolSystem::Pool::AllList() const {
  std::vector<Ref<Node>> all = freeObjects;
  all.insert(all.end(), requiredObjects.begin(), requiredObjects.end());
  std::erase_if(all, IsGone);
  return all;
}

bool PoolSystem::Pool::HasHandedOut(const Ref<Node>& copy) const { return ArrayExt::Contains(requiredObjects, copy); }

Ref<Node> PoolSystem::Pool::RequiredObject(int preloadCount) {
  UpdateFreeObject();
  if (freeObjects.empty()) PreLoad(std::max(preloadCount, 1));

  const Ref<Node> copy = ListExt::Shift(freeObjects);
  copy->SetActive(true);
  requiredObjects.push_back(copy);
  return copy;
}

void PoolSystem::Pool::ReturnObject(const Ref<Node>& copy) {
  std::erase(requiredObjects, copy);
  copy->SetActive(false);
  if (IsGone(copy)) return;
  ReturnToContainer(*copy);
  freeObjects.push_back(copy);
}

void PoolSystem::Pool::DestroyFree() {
  UpdateFreeObject();
  DestroyEach(freeObjects);
}

void PoolSystem::Pool::DestroyAll() {
  DestroyEach(freeObjects);
  DestroyEach(requiredObjects);
}

void PoolSystem::Pool::UpdateFreeObject() {
  std::erase_if(freeObjects, IsGone);
  if (!freeObjects.empty()) return;

  std::erase_if(requiredObjects, IsGone);
  const auto isSwitchedOff = [](const Ref<Node>& copy) { return !copy->IsActiveSelf(); };
  for (const Ref<Node>& copy : ListExt::FindAll(requiredObjects, isSwitchedOff)) ReturnObject(copy);
}

void PoolSystem::Pool::PreLoad(int size) {
  for (int i = 0; i < size; ++i) {
    Node& copy = source.Instantiate(GetContainer());
    copy.SetWorldPosition(Vec2(0)).SetRotation(0).SetActive(false);
    if (system.hideObjectsInHierarchy) copy.tag = kHiddenTag;
    freeObjects.emplace_back(copy);
  }
}

Node& PoolSystem::Pool::GetContainer() {
  if (IsGone(container)) container = system.node->AddChild(source.Name() + "s").SetWorldPosition(Vec2(0));
  return *container;
}

void PoolSystem::Pool::ReturnToContainer(Node& copy) {
  copy.SetParent(GetContainer());
  if (!HasRectangle(copy)) copy.SetLocalPosition(Vec2(0));
}

}  // namespace kivra
