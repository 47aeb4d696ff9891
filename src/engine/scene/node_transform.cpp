#include "engine/scene/node.h"

namespace engine {

Node& Node::Change(Vec2& field, Vec2 value) {
  if (field.x != value.x || field.y != value.y) {
    field = value;
    Invalidate();
  }
  return *this;
}

Node& Node::SetRotation(float degrees) {
  if (std::exchange(rotation, degrees) != degrees) Invalidate();
  return *this;
}

void Node::Invalidate() {
  // Resolving a node resolves its ancestors, so everything under a stale node is stale already. A ball moved after each
  // step is worked out in between, but its branch is not until it is drawn.
  stale = true;
  if (std::exchange(childrenStale, true) || childrenAreLeaves) return;
  for (const auto& child : children) child->Invalidate();
}

void Node::EndLeavesOnly() {
  // The children were not marked when this node moved; from now on they are, so each is marked stale once here.
  if (!std::exchange(childrenAreLeaves, false)) return;
  for (const auto& child : children) {
    child->unmarkedByParent = false;
    child->Invalidate();
  }
}

void Node::Resolve() const {
  if (unmarkedByParent) {
    parent->Resolve();
    if (parent->version != parentVersion) stale = true;
  }
  if (!stale) return;
  const Affine local = Affine::From(LocalPosition(), rotation, scale);
  toWorld = parent ? parent->ToWorld() * local : local;
  size = parent ? parent->Size() * (anchorMax - anchorMin) + sizeDelta : sizeDelta;
  // Physics asks for these at every step: kept with the transform, they are not summed up to the root each time.
  worldRotation = parent ? parent->worldRotation + rotation : rotation;
  worldScale = parent ? parent->worldScale * scale : scale;
  stale = false;
  if (parent) {
    parent->childrenStale = false;
    parentVersion = parent->version;
  }
  ++version;
}

Vec2 Node::AnchorPoint() const {
  if (!parent) return Vec2(0);
  return parent->Size() * (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot);
}

const Affine& Node::ToWorld() const {
  Resolve();
  return toWorld;
}

Vec2 Node::Size() const {
  Resolve();
  return size;
}

Node& Node::SetSize(Vec2 value) {
  return SetSizeDelta(parent ? value - parent->Size() * (anchorMax - anchorMin) : value);
}

Node& Node::Stretch(Vec2 inset) {
  return SetAnchors(Vec2(0), Vec2(1)).SetSizeDelta(-2.f * inset).SetPosition(inset * (1.f - 2.f * pivot));
}

Node& Node::SetWorldPosition(Vec2 value) { return SetLocalPosition(parent ? parent->WorldToLocal(value) : value); }

float Node::WorldRotation() const {
  Resolve();
  return worldRotation;
}

Vec2 Node::WorldScale() const {
  Resolve();
  return worldScale;
}

}  // namespace engine
