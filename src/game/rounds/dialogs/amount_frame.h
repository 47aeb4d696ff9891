#pragma once

#include "engine/render/text.h"
#include "engine/routines/fiber.h"

/// Pops up the frame round an amount, which is the text's parent, and hides the text. Await it, then show the amount.
engine::Wait PopAmountFrame(engine::Text& amount);
