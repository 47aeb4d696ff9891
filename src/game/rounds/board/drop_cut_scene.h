#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "game/rounds/board/ball.h"

/// Announces a drop of free green balls or of red ones.
class DropCutScene final : public Component {
 public:
  /// The backdrop.
  Ref<Image> main;
  std::vector<Ref<Ball>> balls;
  /// The title and its echo.
  Ref<Text> txtMainTxt;
  Ref<Text> txtSubTxt;

  void Drop(int number, bool isGreen);
  /// Fades everything out; the node stays active.
  void Hide();

  void OnCreate() override;

 private:
  void ShowTitle(const std::string& title, Color color);

  std::vector<Vec2> initBall;
  Color initMainColor;
  Scope showing;
};
