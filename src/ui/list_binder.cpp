/*
 * Lets a list grow from its first row: a node made from a template knows it, and further rows are
 * instantiated from that.
 */
#include "ui/list_binder.h"

#include <stdexcept>

namespace kivra {

const Template& TemplateOf(const Ref<Component>& original) {
  if (!original) throw std::logic_error("There is no first row or item to copy: add one with Template::Instantiate");
  const Node& node = *original->node;
  if (!node.Source()) {
    throw std::logic_error(Format("\"{}\" cannot be copied: make it with Template::Instantiate", node.Path()));
  }
  return node.Source();
}

}  // namespace kivra
