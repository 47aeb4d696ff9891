#pragma once

#include "engine/prelude.h"

/// Builds the `GameManager` and its whole stage under the rounds mode's set, which has its camera and welcome view.
void BuildRoundsScene(Node& set);
