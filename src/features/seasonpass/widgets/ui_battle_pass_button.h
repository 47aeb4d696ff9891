#pragma once

#include "core/observer_provider.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

class UIProgress;

namespace kivra {

class CollectStatHandler;
class SoundyPlayer;

/// The season pass on the home screen: its level, its bar and a highlight while a reward waits. With `tokenCollect`
/// the news waits for the tokens, and the bar fills as they land. Every part is optional.
class UIBattlePassButton : public Component, public IObserver {
 public:
  Ref<Text> levelText;
  Ref<UIProgress> progress;
  Ref<Image> icon;
  Ref<Node> highlightNode;
  Ref<SoundyPlayer> animSfx;
  /// The collect handler of the require stat.
  Ref<CollectStatHandler> tokenCollect;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;
  void OnDisable() override;

 private:
  static constexpr float kRunSeconds = 1;

  void TakeCurrentValues();
  void ShowLastValues();
  void OnCollectProgress(int count, float share);
  void PlayAnimation();
  /// Fills the bar from `from` to `to` of `require`, and then the levels that are still to show.
  void RunBar(int from, int to, int require, int countedLevel);
  void OnRunEnded(int countedLevel);

  bool playingAnim = false;
  int lastEXP = -1;
  int lastLevel = -1;
  int lastRequire = -1;
  Tween run;
};

}  // namespace kivra
