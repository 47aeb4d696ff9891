/*
 * Compares easing curves in lanes and shows four ready-made movements on cards, all repeated
 * without end. Both halves make a tween for a ball and pass it to `Repeat`, which adds a pause and
 * the loop. The action buttons set the time scale, so that they stop or speed up everything
 * together.
 */
#include "gallery/gallery.h"
#include "ui/kit/effects.h"

namespace gallery {
namespace {

using namespace kit;

constexpr float kSeconds = 1.4f;
constexpr std::array kEases{Ease::Linear,  Ease::InOutSine,  Ease::OutQuad,  Ease::InOutQuint,
                            Ease::OutBack, Ease::OutElastic, Ease::OutBounce};

// `start` is a plain function pointer, which lambdas without captures convert to, so the table can
// be `constexpr`. It returns the tween so that `Repeat` can put it in a sequence.
struct Move {
  const char* name;
  Tween (*start)(Node& ball);
};

// These loop with `Restart`, so a move should end where it began or the ball would jump. The jump
// lands at the origin, and the last point of the path is the origin too.
constexpr Move kMoves[] = {
    {"Punch", [](Node& ball) { return Tween::PunchScale(ball, Vec2(0.6f), kSeconds, 5); }},
    {"Shake", [](Node& ball) { return Tween::ShakePosition(ball, 30, kSeconds, 20); }},
    {"Jump", [](Node& ball) { return Tween::LocalJump(ball, {}, 110, 3, kSeconds); }},
    {"Path",
     [](Node& ball) {
       return Tween::LocalPath(ball, {{70, 60}, {0, 120}, {-70, 60}, {}}, kSeconds, PathType::CatmullRom);
     }},
};

void Repeat(Node& ball, Tween tween, LoopType type) {
  // One pass takes 1.4 seconds of movement and 0.3 of rest, 1.7 in all.
  Tween::Sequence(ball).Append(tween).AppendInterval(0.3f).Loops(Tween::kForever, type);
}

void Build(Node& body) {
  Node& lanes = AddPanel(body, "Eases", {{0, 310}, {1000, 980}});
  // Seven lanes at a pitch of 132 run from 396 down to -396, evenly about the panel's centre.
  for (float y = 396; const Ease ease : kEases) {
    AlignLeft(AddQuiet(lanes, EnumName(ease), {{-345, y}, {230, 60}}, 36));
    Node& lane = AddWell(lanes, "Lane", {{120, y}, {690, 96}});
    Node& ball = AddBall(lane, {-290, 0}, 54, BallColor::Gold);
    // The lane ends at 345 and the ball's target is 170. The space beyond is for the eases that
    // overshoot, such as `OutBack` and `OutElastic`.
    Repeat(ball, Tween::LocalMoveX(ball, 170, kSeconds).Ease(ease), LoopType::Yoyo);
    y -= 132;
  }
  // Four cards stand at -381, -127, 127 and 381, with gaps of 16 between them.
  for (float x = -381; const Move& move : kMoves) {
    Node& card = AddCard(body, move.name, {{x, -410}, {238, 380}});
    AddHeading(card, move.name, {{0, -130}, {200, 60}}, 44);
    Node& ball = AddBall(card, {}, 64, BallColor::White);
    Repeat(ball, move.start(ball), LoopType::Restart);
    x += 254;
  }
  AddActions(body, {{"Stop", [] { Time::SetScale(0); }}, {"Speed 1", [] { Time::SetScale(1); }}, {"Speed 2", [] {
                                                                                                    Time::SetScale(2);
                                                                                                  }}});
}

const Entry kPage({"tweens", "Tweens", Build});

}  // namespace
}  // namespace gallery
