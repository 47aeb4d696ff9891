#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/widgets/ui_reward_ads_button.h"
#include "core/sound/soundy_player.h"
#include "features/gatcha/ui_spin_point_progress.h"
#include "features/gatcha/user_gatcha.h"
#include "store/widgets/ui_price.h"
#include "ui/widgets/count_down.h"

namespace kivra {

class UISpin;

/// A segment of the wheel. It is at the cursor when its node is upright.
class UISpinItem : public BaseUIData<std::shared_ptr<SpinItemConfig>> {
 public:
  Ref<UISpin> spinController;
  Ref<UIRewardDetail> reward;

  const std::shared_ptr<SpinItemConfig>& Config() const { return config; }
  void SetData(const std::shared_ptr<SpinItemConfig>& data) override;

 private:
  std::shared_ptr<SpinItemConfig> config;
};

/// With the winning segment.
using SpinEvent = Signal<UISpinItem&>;

/// The wheel's screen. A prize is drawn when its turn is paid for and granted when the wheel stops. The turns play on
/// while the screen is hidden, and are granted at once if it is destroyed.
class UISpin : public Component, public IObserver {
 public:
  Ref<Node> cursor;
  /// What turns, with the `UISpinItem`s under it; the screen's own node unless it is set.
  Ref<Node> rotator;
  Ref<UISpinPointProgress> progress;
  /// To the end of the period.
  Ref<UICountDownTime> countDownTime;

  Ref<UIPrice> price;
  Ref<Button> spinButton;
  Ref<Text> spinRemainText;

  Ref<ads::UIRewardAdsButton> spinWithAdsButton;
  Ref<Text> spinWithAdsRemainText;
  Ref<UICountDownTimeV2> uiSpinWithAdsCountdownTime;
  Ref<Text> spinWithAdsStatusText;

  /// Real seconds between the turns of a multi-turn.
  float delayPerSpin = 3;
  Ref<Text> multiSpinText;
  Ref<UIPrice> multiSpinPrice;
  Ref<Button> multiSpinButton;

  /// No advertisement is offered until the free turn has been taken.
  bool hideAdsIfFree = false;
  /// Full circles to a turn.
  int round = 10;
  float rotateDuration = 5;
  Ease rotationEase = Ease::InOutQuint;
  /// How many degrees from the middle of its segment the wheel may stop.
  float anglePadding = 15;
  // Optional.
  Ref<SoundyPlayer> spinSfx;
  Ref<SoundyPlayer> bigWinSfx;

  std::string refreshIn = "Refresh in:";
  std::string free = "Free";
  std::string nextIn = "Next in:";

  Signal<> onSpinStart;
  SpinEvent onSpinStop;
  Signal<> onMultiSpinStart;
  Signal<> onMultiSpinStop;

  /// The free turn if it is still there, else a paid one.
  virtual void Spin();
  virtual void OnSpinRewarded();
  /// Counts as one against the daily limit.
  virtual void MultiSpin();

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  virtual void UpdateSpinDetail();
  virtual void UpdateUI();
  virtual void HandleMultiSpinDone(UISpinItem& item);
  virtual void HandleSpinDone(UISpinItem& item);
  /// Plays the first of the turns that are owed.
  virtual void DoSpin(Callback<UISpinItem&> onCompleted);

 private:
  void Refresh();
  void UpdateSingleOffer();
  void UpdateAdsOffer();
  void UpdateMultiOffer();
  void EnableAdsButton(bool enable);
  std::string TurnsLeft(int remain, int limit) const;

  bool CanStartTurn() const;
  std::shared_ptr<SpinItemConfig> CalculateSelectedItem() const;
  std::shared_ptr<OwedTurn> OweTurn(OwedTurn::Limit limit) const;
  float StopAngleFor(const UISpinItem& item) const;
  void GrantTurn();
  Task<> SpinAgainAfterDelay();

  std::shared_ptr<kivra::Spin> spin;
  std::shared_ptr<SpinDetail> spinDetail;
  /// Those that hold a prize.
  std::vector<Ref<UISpinItem>> spinItems;
  /// The turn being played, and then the rest of its multi-turn.
  Records<OwedTurn> turns;
  bool spining = false;
  bool initialized = false;
};

}  // namespace kivra
