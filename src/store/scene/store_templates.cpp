/*
 * Builds the store's nodes in code: package cards, shop tiles, price rows, and the column and grid
 * that hold them. A builder sizes its root, adds the widget component, then creates the parts and
 * hands them to the widget's fields, so that the widget can fill, show and hide them later. The
 * Template functions pair a name with such a builder, and the Add functions instantiate them under
 * a parent and set the package, group or shop to show.
 */
#include "store/scene/store_templates.h"

#include "engine/widgets/layout_groups.h"
#include "engine/widgets/localized_text.h"
#include "store/packages/in_store_package.h"
#include "ui/kit/effects.h"
#include "ui/scene/reward_templates.h"
#include "ui/scene/widget_templates.h"

namespace kit {
namespace {

using namespace kivra;

constexpr float kGap = 20;
constexpr float kCapsuleArtHeight = 60;

// The three columns of a package card.
constexpr float kPictureX = -375;
// Positions are centres, so this column runs from -245 to 195 on a card that spans -500 to 500.
// The button, 260 wide around 345, starts at 215 and ends at 475, so widening one column means
// moving another.
constexpr float kDetailsX = -25;
constexpr float kDetailsWidth = 440;
constexpr float kOfferX = 345;

/// Keeps the stock of an unlimited package, which is -1, off the card.
class KitPackageCard final : public UIIAPPackage {
  void UpdateUI() override {
    // The base goes first because it may set the same node; the rule below has to be the last
    // word.
    UIIAPPackage::UpdateUI();
    quantityText->node->SetActive(InStorePackage()->Quantity() > 0 && !InStorePackage()->InPromotion());
  }
};

/// For a label whose term comes from the content.
Text& Localized(Text& label) {
  label.node->GetOrAdd<LocalizedText>();
  return label;
}

struct Tag {
  Image& plate;
  Text& label;
};

/// A coloured capsule with a word on it, hidden until its widget wants it.
Tag AddTag(Node& parent, std::string name, std::string text, Place place, Color color) {
  Image& plate = AddImage(parent, std::move(name), Art("capsule"), place, color);
  // The art is 60 high, so a plate 52 high scales its slices by 0.87 and keeps the proportions of
  // the capsule's ends.
  plate.sliceScale = place.size.y / kCapsuleArtHeight;
  Text& label = AddHeading(*plate.node, std::move(text), {{}, place.size - Vec2(24, 8)}, place.size.y * 0.62f);
  label.color = kNight;
  label.wrap = false;
  plate.node->SetActive(false);
  return {plate, label};
}

Node& AddSoldOut(Node& parent, Vec2 position) {
  return AddTag(parent, "SoldOut", "TXT_STORE_SOLD_OUT", {position, {204, 56}}, kIce).plate.node->SetRotation(10);
}

Image& AddPicture(Node& parent, Vec2 position, float side) {
  AddGlow(parent, position, side * 1.5f, kGoldLight.WithAlpha(0.28f));
  return AddIcon(parent, "Icon", Art("icon_gift"), {position, Vec2(side)});
}

void AddPackagePicture(UIIAPPackage& card) {
  Node& root = *card.node;
  card.promotionNode = AddRays(root, {kPictureX, 0}, 250).node->SetActive(false);
  card.icon = AddPicture(root, {kPictureX, 0}, 160);

  const Tag sale = AddTag(root, "Sale", "", {{kPictureX - 45, 98}, {120, 52}}, kGoldLight);
  card.saleOffNode = sale.plate.node;
  card.saleOffText = sale.label;
  const Tag decor = AddTag(root, "Decor", "", {{kPictureX, -100}, {220, 50}}, kBlue);
  card.decorNode = decor.plate.node;
  card.decorBackground = decor.plate;
  card.decorText = Localized(decor.label);
  card.outStockNode = AddSoldOut(root, {kPictureX, 0});
}

void AddPackageDetails(UIIAPPackage& card) {
  Node& root = *card.node;
  card.titleText = Localized(AlignLeft(AddHeading(root, "", {{kDetailsX, 94}, {kDetailsWidth, 58}}, 48)));
  card.descriptionText = Localized(AlignLeft(AddQuiet(root, "", {{kDetailsX, 44}, {kDetailsWidth, 42}}, 30)));
  card.rewards = AddRewardList(root, {{kDetailsX, -52}, {kDetailsWidth, 130}}, Anchor::kLeft);
}

void AddPackageOffer(UIIAPPackage& card) {
  Node& root = *card.node;
  Button& buy = AddButton(root, "Buy", {"..."}, {{kOfferX, -56}, {260, 124}});
  card.purchaseButton = buy;
  card.priceText = LabelOf(buy);
  // The free label copies the place and colour of the price label, so the price must exist first
  // and the two must not show together.
  const Node& priceLabel = *card.priceText->node;
  Text& free = AddHeading(*buy.node, "TXT_FREE", {priceLabel.Position(), priceLabel.Size()});
  free.color = card.priceText->color;
  card.freeNode = free.node->SetActive(false);
  card.freeNotifyNode = AddBadgeDot(*buy.node).SetActive(false);

  // The stock and the old price share this place, and the double tag and the countdown share the
  // one at 92. All four start hidden, and showing both of a pair would overlap them.
  const Place aboveButton{{kOfferX, 34}, {260, 44}};
  card.quantityText = AddQuiet(root, "TXT_STORE_STOCK", aboveButton, 32);
  card.quantityText->node->SetActive(false);
  card.oldPriceText = AddQuiet(root, "", aboveButton, 34);
  // The strike is a child of the old price's node, so it shows and hides with it.
  AddImage(card.oldPriceText->node->SetActive(false), "Strike", {}, {{}, {120, 3}}, kQuiet).node->SetRotation(8);

  card.x2Node = AddTag(root, "Double", "TXT_STORE_DOUBLE", {{kOfferX, 92}, {260, 52}}, kViolet).plate.node;
  card.promotionTime = AddCountDown(root, "PromotionTime", {{kOfferX, 92}, {260, 58}});
  card.promotionTime->node->SetActive(false);
}

void BuildPackageCard(Node& root) {
  AddCard(root.SetSize(kPackageCardSize), "Card", {{}, kPackageCardSize});
  auto& card = root.Add<KitPackageCard>();
  card.hideWhenUnavailable = false;
  AddPackagePicture(card);
  AddPackageDetails(card);
  AddPackageOffer(card);
}

void BuildShopTile(Node& root) {
  constexpr Vec2 kPicture{0, 58};
  constexpr float kPictureSide = 120;
  AddCard(root.SetSize(kShopTileSize), "Card", {{}, kShopTileSize});
  auto& tile = root.Add<UIShopItem>();
  tile.nameText = Localized(AddHeading(root, "", {{0, 150}, {290, 48}}, 36));
  tile.icon = AddPicture(root, kPicture, kPictureSide);
  tile.prefabContainer = AddNode(root, "ItemView", {kPicture, Vec2(kPictureSide)});
  tile.valueText = AddNumber(root, "", {{0, -26}, {280, 52}}, 44);
  tile.valueText->outline = {5, kNight};
  tile.alwaysShowValue = false;
  tile.outStockNode = AddSoldOut(root, kPicture);

  // The button has no text of its own; the price row below becomes its child and stands in for it.
  tile.button = AddButton(root, "Buy", {"", Tone::Dark}, {{0, -114}, {284, kSmallestTouchTarget}});
  tile.price = AddPrice(*tile.button->node, {{0, 5}, {240, 60}});
}

}  // namespace

UIPrice& AddPrice(Node& parent, Place place) {
  // Icon, gap and text follow from the height: 60 gives a 60 by 60 icon, a gap of 10.8 and a text
  // size of 48.
  const float height = place.size.y;
  Node& row = AddNode(parent, "Price", place);
  row.Add<RowLayout>(height * 0.18f).controlWidth = true;
  return row.AddWith<UIPrice>([&](UIPrice& price) {
    price.icon = AddIcon(row, "Currency", Art("icon_coin"), {{}, Vec2(height)});
    // The row controls the widths of its children, so the icon has to state the size it wants.
    price.icon->node->Add<LayoutElement>().preferredSize = Vec2(height);
    price.priceText = Localized(AddHeading(row, "", {{}, place.size}, height * 0.8f));
    price.priceText->wrap = false;
    price.cantPayColor = kQuiet;
  });
}

Template PackageCard() { return {"PackageCard", BuildPackageCard}; }

UIIAPPackage& AddPackageCard(Node& parent, IAPPackageId package, Vec2 position) {
  UIIAPPackage& card = *PackageCard().Instantiate(parent).SetPosition(position).Get<UIIAPPackage>();
  card.packageId = package;
  return card;
}

UIIAPPackageGroup& AddPackageList(Node& parent, IAPGroupId group, Place place) {
  Node& column = AddNode(parent, "Packages", place);
  column.Add<ColumnLayout>(kGap).alignment = Anchor::kTop;
  // A card goes into the column before the group is added, and the id is set before OnValidate, so
  // that call finds both in place. AddShop follows the same order.
  PackageCard().Instantiate(column);
  return column.AddWith<UIIAPPackageGroup>([&](UIIAPPackageGroup& list) {
    list.groupId = group;
    list.OnValidate();
  });
}

Template ShopTile() { return {"ShopTile", BuildShopTile}; }

UIShop& AddShop(Node& parent, ShopId shop, Place place) {
  Node& shelf = AddNode(parent, "Shop", place);
  auto& grid = shelf.Add<GridLayout>();
  grid.cellSize = kShopTileSize;
  grid.spacing = Vec2(kGap);
  grid.alignment = Anchor::kTop;
  ShopTile().Instantiate(shelf);
  return shelf.AddWith<UIShop>([&](UIShop& screen) {
    screen.shopId = shop;
    screen.OnValidate();
  });
}

}  // namespace kit
