#pragma once

#include <memory>
#include <vector>

#include "features/quests/widgets/ui_quest.h"
#include "features/quests/widgets/ui_quest_points.h"
#include "ui/widgets/count_down.h"

namespace kivra {

class BaseUserData;
class SoundyPlayer;

/// The panel of one quest group, kept current while enabled. It is empty while the player lacks the group.
/// Every part is optional.
class UIQuestGroup : public Component {
 public:
  QuestGroupId groupId = kNoId;
  /// It starts with one row.
  Ref<Node> questContainer;
  /// Shown for a group that refreshes on time.
  Ref<UICountDownTime> refeshTimeText;
  Ref<UIQuestPointProgress> pointProgress;
  /// The root of a template. For each point of a claim, a copy flies from the row to here.
  Ref<Image> pointImage;
  Ref<SoundyPlayer> pointSfx;

  /// Claimable quests first, then those in progress, then the claimed ones.
  bool statusSorting = false;
  bool autoConsumeReward = true;
  bool destroyRedundant = false;

  Signal<UIQuest&> onQuestClaimed;

  std::shared_ptr<kivra::QuestGroup> QuestGroup() const;
  /// The rows that show a quest.
  std::vector<Ref<UIQuest>> Rows() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnGroupRefeshed(BaseUserData& data);
  virtual void OnGroupUpdated(BaseUserData& data);
  virtual void OnQuestClaimed(UIQuest& row);
  virtual void OnPointUpdated(int lastPoint, int currentPoint);

 private:
  void SortRows();
  void FlyPoint(Vec2 from, Vec2 to, float delay);

  UIListContainer<std::shared_ptr<Quest>, UIQuest> listContainer;
  /// The row whose claim was pressed last.
  Ref<UIQuest> questClaimed;
};

}  // namespace kivra
