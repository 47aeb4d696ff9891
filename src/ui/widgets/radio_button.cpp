/*
 * Holds a position in a list of named values; a click moves it one on, shows the name and raises
 * the value.
 */
#include "ui/widgets/radio_button.h"

#include "engine/widgets/button.h"
#include "ui/text_binding.h"

namespace kivra {

int UIRadioButton::GetIndex(int value) const {
  const auto found = std::ranges::find(nodes, value, &RadioNode::value);
  return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

void UIRadioButton::SetIndex(int newIndex) {
  // For a bad index at() throws here, before anything has changed.
  shown = nodes.at(newIndex);
  index = newIndex;
  SetTermOrText(node->GetInChildren<Text>(), shown.name);
}

void UIRadioButton::OnClick() {
  if (nodes.empty()) return;
  // After the last of three, (2 + 1) % 3 leads back to 0.
  SetIndex((index + 1) % static_cast<int>(nodes.size()));
  onChanged.Raise(Value());
}

void UIRadioButton::OnFirstFrame() {
  if (!nodes.empty()) SetIndex(std::max(GetIndex(defaultValue), 0));
  node->Get<Button>()->onClick.Connect(this, &UIRadioButton::OnClick);
}

}  // namespace kivra
