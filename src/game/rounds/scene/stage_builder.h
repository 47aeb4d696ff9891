#pragma once

#include "game/rounds/game_manager.h"
#include "game/rounds/scene/board_builder.h"
#include "game/shell/scene/shell_parts.h"

// The parts of the rounds mode's stage. Each takes a node that is measured in pixels from the middle of the screen,
// and fills in its fields of the stage.

namespace rounds_scene {

/// The middle of the board, and the pins under the gate, over which pictures and announcements show.
inline constexpr Vec2 kBoardCentre{0, 285};
inline constexpr Vec2 kPinFieldCentre{0, 316};
inline constexpr Vec2 kPinFieldSize{1044, 616};

// question_panels.cpp
void AddHostDesk(Node& parent, RoundsStage& stage);
void AddQuestionScreen(Node& parent, RoundsStage& stage);
void AddQuestionCard(Node& parent, GameManager& manager);
void AddAnswerSets(Node& parent, RoundsStage& stage);

// choice_panels.cpp
void AddBonusOffer(Node& parent, RoundsStage& stage);
void AddHoleChoice(Node& parent, RoundsStage& stage);
void AddDeal(Node& parent, RoundsStage& stage);

// show_pieces.cpp
void AddBoardLights(Node& parent, RoundsStage& stage);
void AddWelcomeLights(Node& welcomeView, RoundsStage& stage);
void AddEffects(Node& parent, RoundsStage& stage);
void AddBalance(Node& parent, RoundsStage& stage);
void AddDropCutScene(Node& parent, RoundsStage& stage);
void AddRoundTransition(Node& canvas, RoundsStage& stage);

// rounds_scene.cpp
/// A closed mask over `place`, which it fills at `fullOpening`. It opens away from `from`, a point of its rectangle.
/// What it hides goes under the returned node's only child.
Shutter& AddShutter(Node& parent, std::string name, kit::Place place, float fullOpening, Vec2 from = Anchor::kCentre);
/// Hidden, in the strip where native advertisements show unless it is given another place.
Node& AddImmersiveAd(Node& parent, kit::Place place = kSmallNativePlace);

}  // namespace rounds_scene
