#pragma once

#include <memory>
#include <string>

#include "core/observer_provider.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/widgets/progress_bar.h"
#include "ui/rewards/reward.h"

namespace kivra {

/// A bar over the track of `stat`, within the step that the player has reached, with marks for the linked steps inside
/// it and the next reward. Every part is optional.
class UIUserProgressor : public Component, public IObserver {
 public:
  int stat = kNoId;
  /// The level between `prefix` and `suffix`, which may be "TXT_" keys.
  Ref<Text> target;
  std::string prefix;
  std::string suffix;
  /// Follows the stats; otherwise shows them once, at its start.
  bool autoUpdate = false;
  Ref<ProgressBar> progressor;
  /// Holds the marks: its first child is copied for as many as are needed.
  Ref<Node> lineContainer;
  /// Stands at the mark of the next linked step.
  Ref<Node> cursor;
  /// Its fill method tells whether the marks run across or up.
  Ref<Image> targetImage;
  Ref<UIRewardDetail> rewards;
  /// Shows the track's buffered stat.
  Ref<ProgressBar> bufferProgressor;

  const std::shared_ptr<StatProgressGroupDetail>& ProgressGroup() const { return progressGroup; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnNotify(Object& data, const Scopes& scopes) override;

 protected:
  virtual void UpdateProgress();

 private:
  void UpdateAccumulated();
  void ShowLevel(int level, int points, bool levelledUp);
  void UpdateReward();
  void UpdateLines();
  int BufferValue() const;

  std::shared_ptr<StatProgressGroupDetail> progressGroup;
  int lastValue = 0;
  bool useBuffer = false;
  int bufferStat = kNoId;
  Tween levelChange;
};

}  // namespace kivra
