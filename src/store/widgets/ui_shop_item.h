#pragma once

#include <memory>

#include "engine/widgets/button.h"
#include "store/widgets/ui_price.h"
#include "ui/list_binder.h"

namespace kivra {

class BaseUserData;
class ShopItem;

/// One offer of a shop. Every part is optional, but a row without `price` sells nothing.
class UIShopItem : public BaseUIData<std::shared_ptr<ShopItem>> {
 public:
  Ref<Image> icon;
  /// Takes the item's own view, which then stands in for the icon.
  Ref<Node> prefabContainer;
  Ref<Text> nameText;
  Ref<Text> valueText;
  /// Also an amount of 1.
  bool alwaysShowValue = true;
  Ref<UIPrice> price;
  Ref<Button> button;
  /// The row takes taps even when the player cannot pay.
  bool selectable = false;
  Ref<Node> outStockNode;
  Callback<UIShopItem&> onShopItemClicked;

  const std::shared_ptr<kivra::ShopItem>& ShopItem() const { return offer; }
  bool UserCanPay() const { return price && price->UserCanPay(); }
  bool OutStock() const;

  void SetData(const std::shared_ptr<kivra::ShopItem>& item) override;
  void OnFirstFrame() override;
  void OnEnable() override { Subscribe(); }
  void OnDisable() override { Unsubscribe(); }

 protected:
  virtual void UpdateUI();

 private:
  void Subscribe();
  void Unsubscribe();
  void OnDataUpdated(BaseUserData& /*document*/) { UpdateUI(); }
  void ShowPicture();

  std::shared_ptr<kivra::ShopItem> offer;
  Ref<Node> uiPrefab;
};

}  // namespace kivra
