#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/object.h"

namespace engine {

class Node;

/// A recipe for a node: a function that adds its components and children and sets their fields.
/// No hook runs until the function has returned. Copies of a template are equal.
class Template {
 public:
  using Builder = std::function<void(Node&)>;

  Template() = default;
  Template(std::string name, Builder build);

  /// Makes a template known to content files, which name it.
  static void Register(const Template& recipe);
  static bool IsRegistered(const std::string& name);
  /// Stands for the template that is registered under `name` when it is used. An empty name gives no template.
  static Template Named(std::string name);

  explicit operator bool() const { return build || !name.empty(); }
  const std::string& Name() const { return name; }
  bool operator==(const Template&) const = default;

  /// Builds a copy as the last child of `parent`, or of the scene's root, and activates it.
  Node& Instantiate(Ref<Node> parent = nullptr) const;

 private:
  std::string name;
  std::shared_ptr<Builder> build;
};

}  // namespace engine
