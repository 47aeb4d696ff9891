#pragma once

#include <string>
#include <vector>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "ui/list_binder.h"

namespace kivra {

/// A button that shows one of several texts, and opens a list to choose another from.
class UIDropdown : public Component {
 public:
  static constexpr int kNothing = -1;

  Ref<Button> button;
  Ref<Text> caption;
  /// Active while the list is open. It starts with one row made from a template: a `Button` with a `Text` under it.
  Ref<Node> list;

  /// The index of the chosen option.
  int Value() const { return value; }
  /// An index without an option chooses nothing.
  void SetValue(int index);
  /// Chooses the first.
  void SetOptions(std::vector<std::string> texts);

  void OnFirstFrame() override;

 private:
  void BindRow(const std::string& text, Button& row, int index);

  std::vector<std::string> options;
  UIListContainer<std::string, Button> rows;
  int value = kNothing;
};

}  // namespace kivra
