#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"

/// For the parts of a widget that its template may leave out. Each does nothing without its part.
namespace kivra::optional_parts {

inline void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

inline void Show(const Ref<Component>& part, bool shown) {
  if (part) part->node->SetActive(shown);
}

inline void SetText(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

inline void SetSprite(const Ref<Image>& image, Sprite sprite) {
  if (image) image->sprite = std::move(sprite);
}

inline void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

}  // namespace kivra::optional_parts
