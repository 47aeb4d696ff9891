#pragma once

#include <memory>
#include <string>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "ui/rewards/reward.h"
#include "ui/widgets/count_down.h"

namespace kivra {

class InStorePackage;
class InStorePackageGroup;

/// The card of one store package. Every part is optional. It fills in once the store's products are known.
class UIIAPPackage : public BaseUIData<std::shared_ptr<InStorePackage>>, public IObserver {
 public:
  /// Set for a card that stands alone; a list binds its rows by `SetData`.
  IAPPackageId packageId = kNoId;
  Ref<Image> icon;
  Ref<Button> purchaseButton;
  Ref<Text> titleText;
  Ref<Text> descriptionText;
  Ref<Text> priceText;
  Ref<Text> oldPriceText;
  Ref<UIRewardDetail> rewards;
  Ref<Text> quantityText;
  /// The parameter that takes the stock when `quantityText` is localised.
  std::string quantityParamName = "count";

  Ref<Node> promotionNode;
  Ref<Image> promotionIcon;
  Ref<UICountDownTime> promotionTime;
  Ref<Text> promotionDescriptionText;

  Ref<Node> saleOffNode;
  Ref<Text> saleOffText;
  Ref<Node> decorNode;
  Ref<Image> decorBackground;
  Ref<Text> decorText;
  Ref<Node> freeNode;
  Ref<Node> freeNotifyNode;
  Ref<Node> outStockNode;
  Ref<Node> x2Node;

  bool hideWhenUnavailable = true;
  bool hideWhenOutStock = false;
  /// A purchase was asked for.
  Signal<UIIAPPackage&> onPerformPurchase;

  const std::shared_ptr<kivra::InStorePackage>& InStorePackage() const { return package; }
  const std::shared_ptr<InStorePackageGroup>& Group() const { return group; }

  void SetData(const std::shared_ptr<kivra::InStorePackage>& newPackage) override;
  /// Chooses among the package's alternative bundles.
  void SetRewardId(int rewardId);

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void UpdateUI();
  /// Watches for the end of a running promotion.
  virtual void UpdatePromotion();
  virtual void OnPurchaseClicked();

 private:
  bool IsListRow() const { return packageId.id == kNoId; }
  void OnIAPInit();
  void Subscribe();
  void OnPromotionTick();

  void UpdateUIFreePackage();
  void UpdateUIPaidPackage();
  void ShowStock();
  void ShowPrices(bool promoted);
  void ShowPromotion(bool promoted);
  void ShowBadges();

  std::shared_ptr<kivra::InStorePackage> package;
  std::shared_ptr<InStorePackageGroup> group;
  Ref<TickInterval> tickInterval;
};

}  // namespace kivra
