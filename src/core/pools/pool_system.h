#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"

namespace kivra {

/// Keeps inactive copies of templates, so that what comes and goes often is built once.
///
/// A copy that its user deactivates instead of returning is taken back when its pool next runs out.
class PoolSystem final : public SingletonMono<PoolSystem> {
 public:
  /// How many copies a pool makes each time it runs out, unless the caller says otherwise.
  static inline int sizePreload = 5;

  PoolSystem();
  ~PoolSystem() override;

  /// For tools that list the scene: tags new copies with `kHiddenTag`.
  bool hideObjectsInHierarchy = false;
  static constexpr const char* kHiddenTag = "HideInHierarchy";

  /// Lets copies of `source` be asked for by `key`.
  static void SetObject(const std::string& key, Template source);

  /// An active copy, still under its pool's container. Nothing while the application quits.
  static Ref<Node> RequireObject(const Template& source, int preloadCount = sizePreload);
  /// By a key from `SetObject`, or else as `RequireObjectFromResources`. Nothing, and an error, when neither knows it.
  static Ref<Node> RequireObject(const std::string& key);
  /// By the name under which the template is registered with the engine.
  static Ref<Node> RequireObjectFromResources(const std::string& path);

  /// The `T` on a copy.
  template <class T>
  static Ref<T> RequireObject(const Template& source, int preloadCount = sizePreload) {
    const Ref<Node> copy = RequireObject(source, preloadCount);
    return copy ? copy->Get<T>() : nullptr;
  }
  /// The `T` on a copy of the template that `component`'s node was made from.
  template <std::derived_from<Component> T>
  static Ref<T> RequireObject(const T& component) {
    return RequireObject<T>(component.node->Source());
  }

  /// Takes back a copy that the pools handed out; anything else is only warned about.
  static void ReturnObject(Ref<Node> copy);
  static void ReturnObject(Ref<Component> component) { ReturnObject(component->node); }

  /// Destroys every copy of the template, free or handed out, and forgets its pool; its container stays for the next.
  static void ReleasePool(const Template& source);
  static void ReleasePool(const Component& component) { ReleasePool(component.node->Source()); }
  /// Destroys the free copies of every pool.
  static void Cleanup();

  class Pool;
  class RectTransformPool;
  /// Null when there is none yet.
  static Pool* FindPool(const Template& source);
  /// The copies handed out and not returned, including some that were destroyed since the last were forgotten.
  static std::size_t HandedOutCount();

 private:
  friend class Pool;
  Pool& PoolFor(const Template& source, int preloadCount);
  /// The node that keeps a template's copies; it outlives the template's pools.
  Node& ContainerFor(const Template& source);
  void ForgetDestroyedCopies();

  struct Container {
    Template source;
    Ref<Node> node;
  };
  /// What each handed-out copy was made from, by the copy's life, which the entry keeps.
  struct HandedOut {
    Ref<Node> copy;
    Template source;
  };

  std::vector<std::unique_ptr<Pool>> pools;
  std::vector<Container> containers;
  std::unordered_map<const detail::Life*, HandedOut> templateObjectMaps;
  /// Destroyed copies are looked for once the handed-out ones have doubled since the last look.
  static constexpr std::size_t kHandedOutChecked = 64;
  std::size_t handedOutToCheck = kHandedOutChecked;
};

}  // namespace kivra
