#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prelude.h"

/// Creates the game's own classes by the names that content gives them.
class GameClassFactory {
 public:
  /// The classes that one part of the program offers.
  struct Module {
    std::string name;
    std::map<std::string, std::any, std::less<>> creators;
  };

  /// Offers `Class` to those who ask for a `Base` of that name.
  template <class Base, std::derived_from<Base> Class = Base>
  static void Register(std::string className) {
    GameModule().creators[std::move(className)] = Creator<Base>([] { return std::make_shared<Class>(); });
  }

  /// Null for an unknown name; throws `std::bad_cast` for a class that was not registered as a `T`.
  template <class T>
  static std::shared_ptr<T> CreateInstance(std::string_view className) {
    const auto& creators = GameModule().creators;
    const auto found = creators.find(className);
    return found == creators.end() ? nullptr : std::any_cast<const Creator<T>&>(found->second)();
  }

  /// The module whose name contains `assemblyName`, or null. The game's is the only one.
  static const Module* GetAssemblyNameContainingType(std::string_view assemblyName);

 private:
  template <class T>
  using Creator = std::function<std::shared_ptr<T>()>;

  static Module& GameModule();
};
