#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/base/math.h"

namespace engine {

/// The keys that do something other than type. `Paste` stands for the system's shortcut.
enum class Key { Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Paste };

enum class TouchPhase { None, Began, Moved, Stationary, Ended };

/// A key or a piece of typed UTF-8 text.
using Keystroke = std::variant<Key, std::string>;

/// The one pointer, mouse or first finger, and the keyboard. Points are in screen coordinates.
namespace Input {

// For the window and for tests. Events wait in order, and a frame takes one press or release at most, so even the
// shortest tap is seen going down in one frame and up in the next.
void FeedPointerDown(Vec2 point);
void FeedPointerMove(Vec2 point);
void FeedPointerUp(Vec2 point);
/// In notches; y is positive away from the player.
void FeedWheel(Vec2 notches);
void FeedKey(Key key);
void FeedText(std::string text);

// This frame's state, less whatever an `InputShield` keeps to itself
bool PointerWentDown();
bool PointerIsHeld();
bool PointerWentUp();
Vec2 PointerPosition();
TouchPhase Phase();
bool KeyWentDown(Key key);
std::span<const Keystroke> Keystrokes();

/// Whether a graphic that takes taps lies under the pointer, or did as it went down or up in this frame.
bool IsPointerOverUi();

/// Takes this frame's events and hands them to the widgets. For the application, before the frame hooks.
void Update();

}  // namespace Input
}  // namespace engine
