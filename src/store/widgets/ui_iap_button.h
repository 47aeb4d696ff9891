#pragma once

#include <memory>
#include <string>

#include "definitions/typed_ids.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "store/widgets/purchase_events.h"

namespace kivra {

class InStorePackage;

/// Makes a button sell one package. It takes taps once the store knows the package's product.
class UIIAPButton : public Component {
 public:
  using OnPurchaseCompletedEvent = kivra::OnPurchaseCompletedEvent;
  using OnPurchaseFailedEvent = kivra::OnPurchaseFailedEvent;

  IAPPackageId packageId = kNoId;
  // Each is optional.
  Ref<Text> titleText;
  Ref<Text> descriptionText;
  Ref<Text> priceText;
  /// The regular price, shown during a promotion.
  Ref<Text> promotionPriceText;
  /// The one on this node when not set.
  Ref<engine::Button> button;
  /// A purchase was asked for.
  Signal<UIIAPButton&> onPerformPurchase;

  void SetData(std::shared_ptr<kivra::InStorePackage> newPackage);
  const std::shared_ptr<kivra::InStorePackage>& InStorePackage() const { return package; }
  /// The promotion's product while there is one.
  std::string ProductId() const;
  Ref<engine::Button> Button();

  void OnEnable() override;
  void OnFirstFrame() override;

 protected:
  virtual void UpdateUI();
  virtual void OnPurchaseClicked();

 private:
  void OnIAPInit();

  std::shared_ptr<kivra::InStorePackage> package;
};

}  // namespace kivra
