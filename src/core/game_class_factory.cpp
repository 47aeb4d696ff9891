/*
 * Keeps the single module of registered classes, which takes the application's name on first use.
 */
#include "core/game_class_factory.h"

#include "engine/app/application.h"

GameClassFactory::Module& GameClassFactory::GameModule() {
  Module& module = Service<Module>();
  if (module.name.empty()) module.name = Application::Current().Options().name;
  return module;
}

const GameClassFactory::Module* GameClassFactory::GetAssemblyNameContainingType(std::string_view assemblyName) {
  const Module& module = GameModule();
  // An empty `assemblyName` is contained in any name and finds the module.
  return module.name.find(assemblyName) == std::string::npos ? nullptr : &module;
}
