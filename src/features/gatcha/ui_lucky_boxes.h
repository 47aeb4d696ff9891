#pragma once

#include <memory>

#include "core/observer_provider.h"
#include "features/gatcha/lucky_boxes.h"
#include "store/widgets/ui_price.h"
#include "ui/rewards/reward.h"
#include "ui/widgets/count_down.h"

namespace kivra {

/// One box: closed, or open with its prize.
class UILuckyBox : public BaseUIData<std::shared_ptr<LuckyBox>> {
 public:
  Ref<Button> openButton;
  Ref<UIRewardDetail> reward;
  Ref<Node> closeNode;
  Ref<Node> openedNode;
  Signal<UILuckyBox&> onBoxClicked;

  const std::shared_ptr<kivra::LuckyBox>& LuckyBox() const { return box; }
  void SetData(const std::shared_ptr<kivra::LuckyBox>& data) override;
  virtual void UpdateBoxOpened();

  void OnFirstFrame() override;

 private:
  std::shared_ptr<kivra::LuckyBox> box;
};

/// The grid of the player's boxes. A tap pays the set's cost and grants what the box reveals.
class UILuckyBoxesController : public Component, public IObserver {
 public:
  /// Starts with one `UILuckyBox` made from a template; the component's own node unless it is set.
  Ref<Node> boxContainer;
  Ref<UIPrice> price;
  Ref<UICountDownTime> countDownTime;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnFirstFrame() override;
  void OnEnable() override;

 protected:
  virtual void OnBoxClicked(UILuckyBox& widget);

 private:
  void UpdateBoxDetails();

  UIListContainer<std::shared_ptr<LuckyBox>, UILuckyBox> widgets;
  std::shared_ptr<LuckyBoxes> luckyBoxes;
  bool initialized = false;
};

}  // namespace kivra
