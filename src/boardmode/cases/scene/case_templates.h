#pragma once

#include <string_view>

#include "engine/prelude.h"
#include "engine/render/sprite.h"

namespace Brevano {

/// A picture in assets/art/cases.
Sprite CaseArt(std::string_view name);

// Each turns an empty node into the thing it names.
void BuildCase(Node& root);
void BuildBallEffect(Node& root);
void BuildFirstChooseCasePopup(Node& root);
void BuildChooseCasePopup(Node& root);

class ChooseCasePopup;
/// The three buttons and their tutorial.
void AddBoosters(ChooseCasePopup& popup);

}  // namespace Brevano
