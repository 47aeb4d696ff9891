#pragma once

#include <array>
#include <vector>

#include "engine/render/particles.h"
#include "engine/tween/animator.h"
#include "game/rounds/board/board_parts.h"
#include "game/rounds/board/drop_cut_scene.h"
#include "game/rounds/panels/answer_board.h"
#include "game/rounds/panels/countdown_ring.h"
#include "game/rounds/panels/round_track.h"
#include "game/rounds/panels/shutter.h"
#include "game/shell/game_define.h"

class CameraShake;
class QuestionLoader;
class RoundResult;

/// Everything that the scene hands to the `GameManager`.
struct RoundsStage : BoardParts {
  using SlotSprites = std::array<Sprite, GameDefine::kSlotCount>;

  /// The stage is laid out in pixels of the reference screen.
  static constexpr float kPixelsPerUnit = 192;

  // Openings of the shutters
  static constexpr float kMaskClosed = 0;
  static constexpr float kMaskOnPicture = 29;
  static constexpr float kMaskOpen = 60;
  static constexpr float kDecorOpen = 2;
  /// The scale at which `circleMask` hides the picture.
  static constexpr float kCirclesCover = 5;
  static constexpr float kHandScale = 0.3f;
  static constexpr float kMillionScale = 0.5f;
  /// The height of a sheet that need not leave room for an advertisement.
  static constexpr float kVipPanelScale = 0.4f;

  Ref<QuestionLoader> questionLoader;
  Ref<RoundResult> roundResult;
  Ref<CameraShake> cameraShake;
  /// All that shows only during a game.
  Ref<Node> studio;
  /// The parent of every collider, for balls and for taps.
  Ref<Node> colliderHandler;

  // Along the top
  Ref<Node> canvasIngame;
  Ref<Node> btnSetting;
  Ref<Text> txtTotal;
  std::vector<Ref<Text>> txtQuestionStep;

  // The host, and what he says is going on
  Ref<Node> mcGO;
  Ref<Text> txtHostLine;
  Ref<RoundTrack> roundTrack;

  // Between rounds
  Ref<Animator> roundTransition;
  Ref<Image> roundTransitionText;
  Ref<Text> roundTransitionHint;
  Sprite round1Transtion, round2Transtion, roung3Transition;

  // The question
  Ref<Shutter> maskQuestion;
  Ref<Node> pnlQuestionBG;
  Ref<Node> questionLogo;
  /// Its parent is the picture's frame.
  Ref<Image> questionImg;
  std::vector<Ref<Node>> circleMask;
  Ref<Node> pnlQuestion;
  Ref<Text> txtQuestion;
  Ref<CountdownRing> countdown;
  Ref<Node> resetQuestionBtn;

  // The answers
  Ref<Node> answerQuestion;
  /// Of two, three and four plates.
  std::array<AnswerSet, 3> answerSets;
  Sprite pickupAnswer, unpickAnswer;
  /// Which of these two shows is the colour of the drop.
  Ref<Node> bgRight, bgWrong;
  Ref<Shutter> maskBG;
  Ref<Text> lockCellRate;

  // The slots, and a label for each ball of a drop
  SlotSprites round1MoneySprite, round2MoneySprite, round3MoneySprite;
  Sprite round1Special, round2Special;
  Sprite statusGreenMask, statusRedMask;
  Ref<Text> txtMillion;
  std::vector<Ref<Image>> moneyDropMask;
  Sprite normalDropMoneyMask, dropMoneyGreenMask, dropMoneyRedMask;

  // The balance after a drop
  Ref<Node> moneyBalanceGroup;
  Ref<Text> moneyBalance;
  Ref<Image> moneyReceiptSprite;

  // The offer of more balls
  Ref<Node> bonusBall, pnlBonusBall;
  Ref<Node> bonusBallButton, noBonusBallButton;
  Ref<Text> bonusBallTxt, noBonusTxt;
  Ref<Node> handPickUp;

  // The choice of holes
  Ref<Node> pnlChooseHole, pnlChooseHoleDialog;
  Ref<Text> txtChooseHoleGuide;
  Ref<Image> handPick;

  // The deal
  Ref<Node> dealGroup, buttonDeal, buttonContinue, orText;
  Ref<Text> dealMoney;
  /// What each choice leads to.
  Ref<Text> dealNote;

  // Effects
  Ref<DropCutScene> dropCutScene;
  Ref<ParticleEmitter> dropFx;
  std::vector<Ref<ParticleEmitter>> changeColorFxs, groundHitFx;
  Ref<Node> bigWinFx;
  Ref<Shutter> decorMask;

  // Between games
  Ref<Animator> decorMaskAnim, lightSide, bottomLight, topLight;
  Ref<Node> logo, uiMatchPlayed, moneyCountMenu;

  // Advertisements
  Ref<Node> ingameImmersiveAds, answerImmersiveAds, loadingImmersiveAds, pickHoleImmersiveAds;
  Ref<Node> bigBannerAds;
  Ref<Image> bigBannerImage;
  /// The source of the banners for the maker's other games. Without it no banner shows.
  struct Promotion {
    std::function<Sprite()> getARandomBanner;
    Callback<const Sprite&> onClickIGPBanner;
  } iGPManager;

  const Sprite& TitleOf(int round) const {
    return round == 1 ? round1Transtion : round == 2 ? round2Transtion : roung3Transition;
  }
};
