#pragma once

#include <vector>

#include "boardmode/config/game_config.h"
#include "boardmode/flow/case_contents.h"
#include "boardmode/game_events.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "engine/tween/animator.h"
#include "engine/widgets/button.h"

namespace Brevano {

/// A case with green or red balls in it, which show while it is open.
class UICase final : public Component {
 public:
  Ref<Button> uiButton;
  /// Holds the ball, its sign and glow, and the count.
  Ref<Node> container;
  Ref<Text> ballCountText;
  Ref<Image> ballImage;
  Ref<Text> ballSign;
  Ref<Image> ballGlow;

  // Each look is a shell and a lid. The lid's animator has the states "Open" and "Close".
  Ref<Image> caseBackgroundImage;
  Ref<Image> caseImage;
  Ref<Animator> animator;
  Ref<Image> goldenCaseBackgroundImage;
  Ref<Image> goldenCaseImage;
  Ref<Animator> goldenCaseAnimator;

  Ref<Image> highlightOverlayImage;
  std::vector<Ref<ParticleEmitter>> openCaseParticles;
  Ref<ParticleEmitter> goldenCaseParticles;

  float preOpenShakeDuration = 0.2f;
  /// In degrees.
  float preOpenShakeZStrength = 18;
  int preOpenShakeVibrato = 30;

  /// Its slot on the board.
  int Index = 0;
  bool IsGreen = true;
  bool IsCaseOpen = false;

  Button& UIButton() const { return *uiButton; }
  int BallCount() const { return ballCount; }
  CaseContent Content() const { return {Index, IsGreen, ballCount}; }

  /// Leaves it silver, visible and not tappable, and open if it was. A `caseSize` of 0 fits a row to the screen.
  void Setup(int index, int balls, bool isGreen, bool isSetupSize, float caseSize = 0);
  void SetSelectableCase(bool isSelectable) { uiButton->interactable = isSelectable; }
  /// Changes only what is shown.
  void UpdateBallText(int balls);
  void SetupGoldenCaseSprite(bool golden);

  /// Shakes, then lifts the lid. `showCase` is true for a case that the player has chosen.
  void OpenCase(bool showCase);
  void PlayOpenCase();
  void CloseCase();
  /// Once, or with `isAutoShake` until the next shake or opening.
  void DoShakeCase(bool isAutoShake);
  /// `isFade` is true for visible.
  void DoFadeCase(bool isFade, float duration);
  /// Pulses until it is switched off, which leaves the case at scale 1.
  void HighlightCase(bool isHighlighted, float duration = 0.5f);
  void AnimateChooseCase();
  /// Multiplies the balls, swells four times, turns golden and opens.
  Routine DoGoldenCaseAnimation();
  void DoParticlesPlay();
  /// Ends every movement and stands it upright.
  void StopMoving();

  void OnSelectCase();
  void OnCaseCloseAnimationDone() { DoParticlesPlay(); }
  void OnCreate() override;

 private:
  Tween Shake() const;
  Tween Rock() const;
  void StopShaking();
  Routine Cheer();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

  int ballCount = 0;
  bool isGoldenCase = false;
  float baseLocalRotation = 0;
  Tween preOpenShakeTween;
  Tween autoShakeTween;
  Tween highlightSequence;
};

}  // namespace Brevano
