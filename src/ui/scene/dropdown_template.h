#pragma once

#include <string>

#include "ui/kit/kit.h"
#include "ui/widgets/dropdown.h"

namespace kit {

/// An empty drop-down whose list opens below it, over what is there. Each row is a button named like its text.
kivra::UIDropdown& AddDropdown(Node& parent, std::string name, Place place);

}  // namespace kit
