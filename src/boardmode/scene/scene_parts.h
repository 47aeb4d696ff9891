#pragma once

#include "boardmode/board/drop_board.h"

// The pieces that `BuildBoardScene` puts together.

namespace Brevano {

class GameController;

/// The cabinet with its drop slots, pins, money slots and floor.
DropBoard& AddDropBoard(Node& parent);
/// Gives a holder, on a node of the world, its looks.
void DressHolder(BallCountIngame& holder);
/// Makes the pooled templates known by the names that the settings asset gives them.
void RegisterBoardTemplates();
void RegisterBoardPopups();
/// The home screen, on its own canvas.
void BuildHomeScreen(Node& canvas, GameController& controller);
/// The gear in the top right corner of a canvas.
Node& AddSettingsButton(Node& canvas, GameController& controller);

/// The stage and its sign, behind the loading bar and over the change into a game.
void DressLoadingScreen(Node& screen);
inline constexpr Vec2 kLoadingSignPosition{0, 110};
/// Where a screen has its money counter.
inline constexpr Vec2 kCounterPosition{36 + 235, -82};
inline constexpr Vec2 kCounterSize{470, 100};

}  // namespace Brevano
