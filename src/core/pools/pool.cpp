/*
 * Moves the copies of one template between two lists, freeObjects and requiredObjects. Begin and
 * PreLoad fill the first, RequiredObject takes from its front, and ReturnObject puts a copy back
 * at its end. UpdateFreeObject runs before a copy is taken, to drop destroyed copies and, when
 * none is free, take back deactivated ones. RectTransformPool changes how copies are recorded and
 * put back.
 */
#include "core/pools/pool.h"

#include "core/extensions/array_ext.h"

namespace kivra {
namespace {

bool IsGone(const Ref<Node>& copy) { return !copy || copy->IsBeingDestroyed(); }

// The list is emptied before the first copy is destroyed, so code that runs meanwhile finds none
// of them in it.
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

// Called after construction because Prepare reaches the virtual AddNewObject, and a call from the
// base constructor would miss the override. A size of 5 makes four more copies.
void PoolSystem::Pool::Begin(Node& first, int size) {
  Prepare(first);
  PreLoad(size - 1);
}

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
  if (!copy) return;
  copy->SetActive(false);
  if (copy->IsBeingDestroyed()) return;
  ReturnToContainer(*copy);
  // A copy returned twice is still listed once; otherwise two users could be handed the same one.
  if (!ArrayExt::Contains(freeObjects, copy)) freeObjects.push_back(copy);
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
  // ReturnObject erases from requiredObjects, so the loop runs over the found copies instead.
  for (const Ref<Node>& copy : ListExt::FindAll(requiredObjects, isSwitchedOff)) ReturnObject(copy);
}

void PoolSystem::Pool::PreLoad(int size) {
  Node& container = GetContainer().SetWorldPosition(s_initPosition);
  for (int i = 0; i < size; ++i) Prepare(source.Instantiate(container));
}

void PoolSystem::Pool::Prepare(Node& copy) {
  copy.SetWorldPosition(s_initPosition).SetRotation(0).SetActive(false);
  AddNewObject(copy);
  if (system.hideObjectsInHierarchy) copy.tag = kHiddenTag;
}

Node& PoolSystem::Pool::GetContainer() { return system.ContainerFor(source); }

void PoolSystem::Pool::ReturnToContainer(Node& obj) {
  obj.SetParent(GetContainer());
  obj.SetLocalPosition(Vec2(0));
}

void PoolSystem::Pool::AddNewObject(Node& newObj) { freeObjects.emplace_back(newObj); }

void PoolSystem::Pool::CleanUp(Node& obj) { obj.Destroy(); }

// A size other than zero, or anchors that differ, marks a copy as laid out; zero size with equal
// anchors takes the plain Pool.
bool PoolSystem::RectTransformPool::Fits(const Node& copy) {
  return copy.SizeDelta() != Vec2(0) || copy.AnchorMin() != copy.AnchorMax();
}

void PoolSystem::RectTransformPool::ReturnToContainer(Node& obj) {
  if (rects.contains(Owner(obj).Life())) obj.SetParent(GetContainer());
}

void PoolSystem::RectTransformPool::AddNewObject(Node& newObj) {
  Pool::AddNewObject(newObj);
  // Copies that a clean-up destroyed go at the next growth.
  std::erase_if(rects, [](const auto& entry) { return !entry.second; });
  rects.emplace(Owner(newObj).Life(), newObj);
}

void PoolSystem::RectTransformPool::CleanUp(Node& obj) {
  rects.erase(Owner(obj).Life());
  Pool::CleanUp(obj);
}

}  // namespace kivra
