#pragma once

#include <memory>
#include <optional>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "engine/widgets/localized_text.h"
#include "engine/widgets/progress_bar.h"
#include "ui/rewards/reward.h"
#include "ui/widgets/progress.h"

namespace kivra {

class Quest;

/// The row of one quest, kept current while enabled. Every part is optional.
class UIQuest : public BaseUIData<std::shared_ptr<Quest>>, public IObserver {
 public:
  /// For a row outside any list: the quest to show.
  QuestId questId = kNoId;

  Ref<Text> nameText;
  Ref<Text> descriptionText;
  Ref<Text> pointRewardText;
  Ref<ProgressBar> progressor;
  Ref<UIProgress> progress;
  Ref<UIRewardDetail> rewardsContainer;
  Ref<Button> claimButton;
  /// Leads to where the quest is played.
  Ref<Button> navigationButton;
  Ref<Node> claimedNode;
  Ref<Node> inProgressNode;
  bool hideClaimButtonWhenInProgress = false;
  bool hideClaimButtonWhenClaimed = false;

  /// When false, the claim is left to whoever hears `onQuestClaimed`.
  bool AutoConsumeReward = true;
  /// Before the claim.
  Callback<UIQuest&> onQuestClaimed;

  const std::shared_ptr<kivra::Quest>& Quest() const { return quest; }
  /// The localisations of the two texts, found once; none for a plain text.
  const Ref<LocalizedText>& NameLoc();
  const Ref<LocalizedText>& DescLoc();
  void SetData(const std::shared_ptr<kivra::Quest>& data) override;
  virtual void DoClaim();
  virtual void DoNavigation();

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Only called with a quest.
  virtual void UpdateUI();

 private:
  void ShowProgress();
  void ShowState();

  std::shared_ptr<kivra::Quest> quest;
  std::optional<Ref<LocalizedText>> _nameLoc;
  std::optional<Ref<LocalizedText>> _descLoc;
};

}  // namespace kivra
