#pragma once

#include "engine/prelude.h"
#include "game/shell/game_define.h"

/// How the welcome view, the board, the tutorials, the dialogs and the rounds mode's controller talk without knowing
/// each other: `GameEvent::onPlayGame->Connect(this, &GameManager::OnPlayGame)`.
namespace GameEvent {

inline AppLocal<Signal<GameDefine::Mode>> onPlayGame;
/// The game is over, or given up: back to the welcome view.
inline AppLocal<Signal<>> onContinueGame;

// That round's tutorial has ended.
inline AppLocal<Signal<>> firstRound;
inline AppLocal<Signal<>> secondRound;
inline AppLocal<Signal<>> thirdRound;

inline AppLocal<Signal<>> onHideResult;

// With the slot's index and the ball.
inline AppLocal<Signal<int, Ref<Node>>> ballReachBottom;
inline AppLocal<Signal<int, Ref<Node>>> ballReachGround;

/// With the avatar's index.
inline AppLocal<Signal<int>> onChooseAvatar;

}  // namespace GameEvent
