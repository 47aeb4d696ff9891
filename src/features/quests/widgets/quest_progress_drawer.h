#pragma once

#include <deque>
#include <memory>

#include "definitions/records.h"
#include "engine/widgets/localized_text.h"
#include "engine/widgets/progress_bar.h"
#include "ui/base_drawer.h"

namespace kivra {
class Quest;
}

/// Slides in to show the quests that have advanced, one for each opening. The queue outlives the drawer, so what
/// happens during the boot is shown after it.
class QuestProgressDrawer : public kivra::BaseDrawer {
 public:
  /// Of the drawer's node.
  static constexpr const char* kName = "QuestProgress";

  // Each is optional.
  Ref<LocalizedText> titleText;
  Ref<LocalizedText> descriptionText;
  Ref<ProgressBar> progressor;

  /// Starts to listen to the quests document.
  static void Init();
  /// Queues the quests, unless too many wait already.
  static void Open(const kivra::Records<kivra::Quest>& quests);
  /// Shows the next quest that waits, if the drawer is free.
  static void Open();

 protected:
  void OnOpen() override;
  void OnOpenFinished() override;
  void OnClose() override;
  virtual void UpdateUI(const std::shared_ptr<kivra::Quest>& quest);

 private:
  static Task<> OpenAfterOneFrame();

  inline static AppLocal<std::deque<std::shared_ptr<kivra::Quest>>> pendingQuests;
  inline static AppLocal<bool> openInNextFrame;

  std::shared_ptr<kivra::Quest> currentQuest;
};
