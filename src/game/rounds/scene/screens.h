#pragma once

#include "engine/prelude.h"

class RoundResult;

// The screens that come over the stage.
namespace rounds_scene {

/// `AddMoneyDialog` and `WinDialog`.
void RegisterMoneyDialogs();
/// `SettingDialog` and `ConfirmDialog`.
void RegisterSettingDialogs();
/// Inactive, under a node of the world that stays active.
RoundResult& AddRoundResult(Node& parent);
/// The pages, under a node of the world that stays active, and the `TutorialDialog`.
void AddTutorials(Node& parent);

}  // namespace rounds_scene
