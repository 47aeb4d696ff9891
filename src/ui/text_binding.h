#pragma once

#include <string>

#include "engine/render/text.h"

namespace kivra {

/// Makes `termOrText` the term of a localised label, or the text of a plain one. Does nothing without a label.
void SetTermOrText(const engine::Ref<engine::Text>& label, std::string termOrText);

}  // namespace kivra
