#pragma once

#include <string>
#include <vector>

#include "engine/prelude.h"

namespace kivra {

struct RadioNode {
  std::string name;
  int value = 0;
};

/// Steps through named values with each click of the button on its node, whose first text shows the name.
class UIRadioButton : public Component {
 public:
  /// The first node stands in when none has this value.
  int defaultValue = 0;
  std::vector<RadioNode> nodes;
  /// With the node's value.
  Signal<int> onChanged;

  int Value() const { return shown.value; }
  const std::string& DisplayValue() const { return shown.name; }
  /// -1 when no node has the value.
  int GetIndex(int value) const;
  /// Raises nothing.
  void SetIndex(int newIndex);
  void OnClick();

  void OnFirstFrame() override;

 private:
  int index = 0;
  RadioNode shown;
};

}  // namespace kivra
