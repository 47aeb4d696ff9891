#pragma once

#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// One answer plate. It is plain, picked, or picked and locked.
class AnswerBoard final : public Component {
 public:
  /// On the parent, so it shows while the plate is hidden.
  Ref<Image> spriteRenderer;
  Ref<Node> borderLock;
  Ref<Node> borderHighLight;
  Ref<Node> outlineMask;
  Ref<Text> txtAnswer;
  Ref<Shine> shinyReflect;
  bool isHighling = false;
  Ref<Image> borderSprite;

  /// Also removes the highlight.
  void SetAnswer(std::string answer);
  void SetAnswerPickHighLight(bool isHighLight);
  /// Stills the border of a picked plate.
  void SetLock();

  /// White, plain and hidden.
  void Reset();
  // These two change the sprite and the text alike.
  void TintTo(Color color, float seconds);
  void FadeOut(float seconds);

  void OnCreate() override { borderSprite = borderLock->Get<Image>(); }

 private:
  Tween shimmer;
};

/// Plates with their pick circles, index for index, under one group.
struct AnswerSet {
  Ref<Node> answerGroup;
  std::vector<Ref<AnswerBoard>> txtAnswers;
  std::vector<Ref<Image>> pickAnswerCircles;
};
