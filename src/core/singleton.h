#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/prelude.h"

namespace kivra {
namespace singleton {

/// An empty root node for a singleton that no scene holds; nothing while the application quits.
Ref<Node> CreateHost(const std::type_info& type);
void KeepIfAtRoot(Node& node);

enum class Folder { GameAssets, Config };

/// "GameAssets/Profiles.json" for `kivra::Profiles`. The "Config/" kind keeps the namespace: "Config/kivra.Rules.json".
std::string AssetPath(Folder folder, const std::type_info& type);
/// Nothing when there is no such asset; throws when it is not JSON.
std::optional<Json> ReadAsset(const std::string& path);
[[noreturn]] void ThrowMissingAsset(const std::string& path);

/// A record that is read from one JSON asset at first use. `T` has a public default constructor and `Fields`.
template <class T, Folder kFolder>
class Asset : public Object {
 public:
  /// Reads the asset again. A file that is malformed throws and leaves the old instance in place.
  static void Reload() {
    const std::string path = Path();
    const std::optional<Json> json = ReadAsset(path);
    std::unique_ptr<T> loaded;
    if (json) {
      loaded = std::make_unique<T>();
      Archive::Read(*json, *loaded, {.source = path, .strict = true});
    }
    Install(std::move(loaded));
  }

  /// Makes `asset` the instance, as if it had just been read.
  static void Install(std::unique_ptr<T> asset) {
    // Stored before `Init`, which may ask for the instance itself.
    Slot() = std::move(asset);
    if (Slot()) static_cast<Asset&>(*Slot()).Init();
  }

  /// The instance; throws, naming the file, when there is none.
  static T& Require() {
    if (!GetOrLoad()) ThrowMissingAsset(Path());
    return *Slot();
  }

 protected:
  /// Runs after every load, to rebuild look-up tables.
  virtual void Init() {}

  static T* GetOrLoad() {
    if (!Slot()) Reload();
    return Slot().get();
  }

 private:
  static std::string Path() { return AssetPath(kFolder, typeid(T)); }
  static std::unique_ptr<T>& Slot() { return Service<std::unique_ptr<T>>(); }
};

}  // namespace singleton

/// A component of which one instance serves the whole application. An override of `OnFirstFrame` or `OnDestroy` calls
/// the one here.
template <class T>
class SingletonMono : public Component {
 public:
  /// The instance: the first on an active node, or else a new one. Once any `T` has been destroyed no other is sought.
  static Ref<T> Ins() {
    State& state = Service<State>();
    if (state.instance || state.applicationIsQuitting) return state.instance;

    if (const Ref<T> found = Scene::FindComponent<T>()) {
      Claim(*found);
    } else if (const Ref<Node> host = singleton::CreateHost(typeid(T))) {
      host->AddWith<T>(Claim);
    }
    return state.instance;
  }

  /// The instance if there is one already; never searches or creates.
  static Ref<T> Existing() { return Service<State>().instance; }

  void OnFirstFrame() override {
    if (!Existing()) Claim(static_cast<T&>(*this));
  }
  void OnDestroy() override { Service<State>().applicationIsQuitting = true; }

 private:
  struct State {
    Ref<T> instance;
    bool applicationIsQuitting = false;
  };

  static void Claim(T& component) {
    Service<State>().instance = &component;
    singleton::KeepIfAtRoot(*component.node);
  }
};

/// Settings or content read from "GameAssets/<name of T>.json".
template <class T>
class SingletonScriptObject : public singleton::Asset<T, singleton::Folder::GameAssets> {
 public:
  /// Nothing while the file is missing.
  static Ref<T> Ins() { return SingletonScriptObject::GetOrLoad(); }
};

}  // namespace kivra

/// Settings read from "Config/<full name of T>.json".
template <class T>
class SingletonScriptObjectExt : public kivra::singleton::Asset<T, kivra::singleton::Folder::Config> {
 public:
  /// Nothing while the file is missing.
  static Ref<T> Instance() { return SingletonScriptObjectExt::GetOrLoad(); }
};
