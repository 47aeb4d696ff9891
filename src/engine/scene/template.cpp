/*
 * Keeps templates by name and builds nodes from them. A template carries its own builder or only a
 * name, which is looked up at each instantiation, so content may name a template before it is
 * registered.
 */
#include "engine/scene/template.h"

#include <map>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

AppLocal<std::map<std::string, Template>> registered;

}  // namespace

Template::Template(std::string name, Builder build)
    : name(std::move(name)), build(std::make_shared<Builder>(std::move(build))) {}

void Template::Register(const Template& recipe) { (*registered)[recipe.name] = recipe; }

bool Template::IsRegistered(const std::string& name) { return registered->contains(name); }

Template Template::Named(std::string name) {
  Template recipe;
  recipe.name = std::move(name);
  return recipe;
}

Node& Template::Instantiate(Ref<Node> parent) const {
  if (!build && !IsRegistered(name)) {
    throw std::logic_error(Format("No template is registered as \"{}\": see Template::Register", name));
  }
  // Holding the pointer keeps the builder alive while it runs, even if it registers another
  // template under its own name.
  const std::shared_ptr<Builder> builder = build ? build : registered->at(name).build;
  return (parent ? *parent : Scene::Root()).Build(name, [&](Node& node) {
    node.source = *this;
    (*builder)(node);
  });
}

}  // namespace engine
