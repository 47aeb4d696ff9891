#pragma once

#include <memory>
#include <vector>

#include "definitions/catalogues/unlock_content_asset.h"
#include "engine/render/text.h"
#include "ui/list_binder.h"
#include "ui/rewards/reward_picture.h"

/// One item or feature that progress unlocks. Every part is optional.
class UIUnlockContent : public kivra::BaseUIData<std::shared_ptr<kivra::UnlockContentDetail>>,
                        public kivra::RewardPicture {
 public:
  Ref<Text> nameText;

  void SetData(const std::shared_ptr<kivra::UnlockContentDetail>& detail) override;
};

/// What a step of progress unlocks, on the `UIUnlockContent` rows under its node.
class UIUnlockContents : public Component {
 public:
  kivra::UIListContainer<std::shared_ptr<kivra::UnlockContentDetail>, UIUnlockContent> listContainer;

  /// The rows that were there at the first call.
  const std::vector<Ref<UIUnlockContent>>& UnlockContents();
  void SetData(kivra::Records<kivra::UnlockContentDetail> details) { listContainer.SetList(node, std::move(details)); }

 private:
  std::vector<Ref<UIUnlockContent>> rows;
};
