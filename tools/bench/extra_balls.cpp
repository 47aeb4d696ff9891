#include "bench/extra_balls.h"

#include "game/rounds/game_manager.h"
#include "game/rounds/scene/board_builder.h"

namespace bench {
namespace {

/// Time for a ball to leave room in its chute.
constexpr int kRowFrames = 15;
/// In the board's units: off centre, as the round's own balls are dropped.
constexpr float kJitter = 3;

}  // namespace

ExtraBalls::ExtraBalls(int count) {
  const GameManager& board = *GameManager::Ins();
  const Ball& model = *board.ballPools.front();
  Node& parent = *model.node->Parent();
  for (int i = 0; i < count; ++i) {
    Ball& ball = rounds_scene::AddBall(parent, model.node->Position(), model.node->Size().x);
    ball.gate = model.gate;
    ball.oneMilPos = model.oneMilPos;
    balls.emplace_back(ball);
  }
}

bool ExtraBalls::Release() {
  if (dropped == balls.size() || frame++ % kRowFrames != 0) return false;
  const GameManager& board = *GameManager::Ins();
  for (int hole = 0; hole < BoardParts::kHoleCount && dropped < balls.size(); ++hole) {
    Ball& ball = *balls[dropped++];
    Node& node = ball.node->SetWorldPosition(board.dropTrans[hole]->WorldPosition());
    node.SetX(node.Position().x + Random::Cosmetic().Range(-kJitter, kJitter));
    node.SetActive(true);
    ball.sprite->color = board.ballPools.front()->sprite->color;
    ball.SetFalling(true);
  }
  return true;
}

}  // namespace bench
