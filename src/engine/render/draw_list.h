#pragma once

#include <vector>

#include "engine/render/graphic.h"
#include "engine/scene/node.h"

namespace engine {

/// The active drawables of the scene, back to front, each with what it inherits from the nodes above it.
/// It holds plain pointers: use it before the scene changes.
class DrawList {
 public:
  static constexpr int kUnmasked = -1;

  enum class Purpose { Drawing, Raycast };

  struct Inherited {
    Sorting sorting;
    float alpha = 1;
    /// The innermost mask, as an index into `masks`.
    int mask = kUnmasked;
  };
  struct Item : Inherited {
    Drawable* drawable;
  };
  struct NestedMask {
    const Mask* mask;
    int outer;
  };

  std::vector<Item> items;
  std::vector<NestedMask> masks;

  void Collect(Purpose purpose);

 private:
  void Visit(const Node& node, Inherited inherited, Purpose purpose);
};

}  // namespace engine
