#include "engine/input/input.h"

#include <deque>
#include <vector>

#include "engine/base/services.h"
#include "engine/input/input_shield.h"
#include "engine/input/pointer_router.h"

namespace engine::Input {
namespace {

struct Event {
  enum class Kind { Down, Move, Up, Wheel, Keyboard };

  Kind kind;
  Vec2 vector{0};
  Keystroke keystroke;
};

struct State {
  std::deque<Event> waiting;
  PointerRouter router;

  Vec2 position{0};
  bool held = false;
  /// The latest press began on a shield.
  bool shielded = false;
  TouchPhase phase = TouchPhase::None;
  std::vector<Keystroke> keystrokes;
};

AppLocal<State> state;

bool IsPressOrRelease(const Event& event) { return event.kind == Event::Kind::Down || event.kind == Event::Kind::Up; }

/// Moves are not routed one by one: a mouse reports many in a frame.
void Take(Event event) {
  switch (event.kind) {
    case Event::Kind::Down:
      state->position = event.vector;
      state->held = true;
      state->phase = TouchPhase::Began;
      state->shielded = InputShield::Covers(event.vector);
      state->router.Press(event.vector);
      break;
    case Event::Kind::Move:
      if (state->held && event.vector != state->position) state->phase = TouchPhase::Moved;
      state->position = event.vector;
      break;
    case Event::Kind::Up:
      state->position = event.vector;
      if (!std::exchange(state->held, false)) break;
      state->phase = TouchPhase::Ended;
      state->router.Release(event.vector);
      break;
    case Event::Kind::Wheel: PointerRouter::Wheel(state->position, event.vector); break;
    case Event::Kind::Keyboard:
      if (!InputShield::BlocksKeys()) state->keystrokes.push_back(std::move(event.keystroke));
      break;
  }
}

}  // namespace

void FeedPointerDown(Vec2 point) { state->waiting.push_back({Event::Kind::Down, point}); }
void FeedPointerMove(Vec2 point) { state->waiting.push_back({Event::Kind::Move, point}); }
void FeedPointerUp(Vec2 point) { state->waiting.push_back({Event::Kind::Up, point}); }
void FeedWheel(Vec2 notches) { state->waiting.push_back({Event::Kind::Wheel, notches}); }
void FeedKey(Key key) { state->waiting.push_back({.kind = Event::Kind::Keyboard, .keystroke = key}); }
void FeedText(std::string text) {
  state->waiting.push_back({.kind = Event::Kind::Keyboard, .keystroke = std::move(text)});
}

bool PointerWentDown() { return Phase() == TouchPhase::Began; }
bool PointerIsHeld() { return state->held && !state->shielded; }
bool PointerWentUp() { return Phase() == TouchPhase::Ended; }
Vec2 PointerPosition() { return state->position; }
TouchPhase Phase() { return state->shielded ? TouchPhase::None : state->phase; }
bool KeyWentDown(Key key) { return std::ranges::count(state->keystrokes, Keystroke(key)) > 0; }
std::span<const Keystroke> Keystrokes() { return state->keystrokes; }

bool IsPointerOverUi() {
  // A button that hides itself in its click must not let that tap through to the world.
  if ((PointerWentDown() || PointerWentUp()) && state->router.TouchedUi()) return true;
  return static_cast<bool>(FrontGraphicAt(state->position));
}

void Update() {
  State& input = *state;
  input.phase = input.held ? TouchPhase::Stationary : TouchPhase::None;
  input.keystrokes.clear();
  while (!input.waiting.empty()) {
    const bool endsFrame = IsPressOrRelease(input.waiting.front());
    // What was typed before a tap belongs to the field that had the focus then.
    if (endsFrame && !input.keystrokes.empty()) break;
    Event event = std::move(input.waiting.front());
    input.waiting.pop_front();
    Take(std::move(event));
    if (endsFrame) break;
  }
  if (input.phase == TouchPhase::Moved) input.router.Move(input.position);
}

}  // namespace engine::Input
