/*
 * Plays the announcement of a drop: `Drop` restores the scene, shows and colours the balls and
 * animates the title, and `Hide` fades it all out. `OnCreate` has to run first, as it stores the
 * positions and the backdrop colour that `Drop` restores. The tweens are linked to `showing`, so
 * that one reset ends them together.
 */
#include "game/rounds/board/drop_cut_scene.h"

#include "game/rounds/board/tags.h"
#include "game/rounds/colors.h"

namespace {

constexpr int kSuperDropBalls = 7;
constexpr float kFadeSeconds = 0.5f;
/// In world units.
constexpr float kEchoRise = 0.7f;
constexpr float kEchoScale = 1.5f;

}  // namespace

void DropCutScene::OnCreate() {
  for (const Ref<Ball>& ball : balls) initBall.push_back(ball->node->Position());
  initMainColor = main->color;
}

void DropCutScene::Drop(int number, bool isGreen) {
  // Comes first, since a fade left from an earlier `Hide` would dim what is set below and then
  // switch the balls off.
  showing.Reset();
  node->SetActive(true);
  main->color = initMainColor;

  const Color color = RoundColors::Outcome(isGreen);
  for (int i = 0; i < std::ssize(balls); ++i) {
    Ball& ball = *balls[i];
    // A number above the count of balls shows all there are: 7 with 5 balls shows 5.
    ball.node->SetActive(false).SetPosition(initBall[i]).SetActive(i < number).tag = Tags::kBall;
    ball.sprite->color = color;
    ball.SetFalling(true);
    ball.trail->ForceSetColor(color);
  }
  // Size goes before colour: seven red balls are still announced as a super drop.
  ShowTitle(number >= kSuperDropBalls ? "Super Drop" : isGreen ? "Green Drop" : "Red Drop", color);
}

void DropCutScene::ShowTitle(const std::string& title, Color color) {
  for (const Ref<Text>& text : {txtMainTxt, txtSubTxt}) {
    text->SetText(title);
    text->color = color;
  }
  // The last show left the echo higher and larger, so it starts again from its own place and size.
  Node& echo = txtSubTxt->node->SetPosition({0, 0}).SetScale(1);
  Tween::MoveY(echo, echo.WorldPosition().y + kEchoRise, 1).Link(showing);
  Tween::Scale(echo, kEchoScale, 1).Link(showing);
  Tween::Fade(txtSubTxt, 0, 1).Delay(0.3f).Link(showing);
}

void DropCutScene::Hide() {
  Tween::Fade(main, 0, kFadeSeconds).Link(showing);
  Tween::Fade(txtMainTxt, 0, kFadeSeconds).Link(showing);
  for (int i = 0; i < std::ssize(balls); ++i) {
    balls[i]->SetFalling(false);
    Tween::Fade(balls[i]->sprite, 0, kFadeSeconds).Link(showing).OnComplete(this, [this, i] {
      balls[i]->node->SetActive(false).SetPosition(initBall[i]);
    });
  }
}
