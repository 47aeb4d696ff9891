/*
 * Routes a label's new content through the `LocalizedText` on its node when there is one, and
 * straight to the label otherwise.
 */
#include "ui/text_binding.h"

#include "engine/prelude.h"
#include "engine/widgets/localized_text.h"

namespace kivra {

void SetTermOrText(const Ref<Text>& label, std::string termOrText) {
  if (!label) return;
  if (const auto localized = label->node->Get<LocalizedText>()) return localized->SetTerm(std::move(termOrText));
  label->SetText(std::move(termOrText));
}

}  // namespace kivra
