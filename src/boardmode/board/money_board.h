#pragma once

#include <string>
#include <vector>

#include "boardmode/board/ball.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"

namespace Brevano {

/// A money slot at the bottom of the board.
class MoneyBoard final : public Component {
 public:
  /// The marker's pictures after a green ball and after a red one.
  Sprite correctSprite;
  Sprite incorrectSprite;
  /// The marker, which rises when a ball arrives.
  Ref<Image> moneyCorrectSprite;
  Ref<Image> moneyColorSprite;
  Ref<Text> moneyText;
  Ref<ParticleEmitter> moneyParticle;
  Ref<ParticleEmitter> moneyHighParticle;

  int Money() const { return roundMoneyConfig.money; }
  bool IsHighMoney() const { return roundMoneyConfig.isHighMoney; }
  ColorRankEnum ColorRank() const { return roundMoneyConfig.colorRank; }

  /// "999", "1.5K", "2MIL", "1.5B"
  static std::string FormatNumber(int number);

  void Setup(const RoundMoneyConfig& entry);
  void ResetState();
  /// Scores a ball, unless a slot has done so before.
  void Receive(Ball& ball);

  void OnTriggerEnter(Collider& other) override;

 private:
  void Celebrate();
  void Lament() const;
  void MakeRoom();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

  RoundMoneyConfig roundMoneyConfig;
  /// The balls that lie in the slot, oldest first.
  std::vector<Ref<Ball>> ballReacheds;
  Tween markerRise;
};

}  // namespace Brevano
