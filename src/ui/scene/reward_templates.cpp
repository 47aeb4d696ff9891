/*
 * Lays out the reward widgets and hands their parts to the components that fill them. RewardTile
 * and RewardRow return recipes that keep the given size, and the matching Add functions
 * instantiate them through Put and return the component on the new root. The three lists instead
 * hold one inactive tile as a child and add the list component to the same node. Tiles made with
 * MakeReward also get a button over their root and see to it that tooltip requests are answered.
 */
#include "ui/scene/reward_templates.h"

#include "engine/widgets/localized_text.h"
#include "ui/layout/fitters.h"
#include "ui/scene/notices.h"

namespace kit {
namespace {

constexpr float kTileGap = 16;
/// The side from which a tile's corners have their full roundness.
constexpr float kFullTileSide = 180;

// The height alone sets the corner scale: a plate 120 high gets 0.67, and from 180 up it stays at
// 1, however wide the plate is.
void AddPlate(Node& root, Vec2 size, std::string_view art) {
  root.SetSize(size).Add<Image>(Art(art)).sliceScale = std::min(size.y / kFullTileSide, 1.f);
}

/// An icon, and over it the place for an item's own view.
template <class Row>
void AddPicture(Row& row, Place place) {
  row.icon = AddIcon(*row.node, "Icon", Art("icon_gift"), place);
  row.prefabContainer = AddNode(*row.node, "View", place);
}

Text& AddAmount(Node& tile, Place place, float size) {
  Text& amount = AddNumber(tile, "", place, size);
  amount.node->name = "Amount";
  amount.outline = {size * 0.08f, kNight};
  return amount;
}

Text& AddName(Node& tile, Place place, float size) {
  Text& name = AddBody(tile, "", place, size);
  name.node->name = "Name";
  name.color = kIce;
  name.node->Add<LocalizedText>();
  return name;
}

kivra::UIReward& MakeReward(Node& root) {
  AnswerRewardTooltips();
  auto& reward = root.Add<kivra::UIReward>();
  reward.infoButton = root.Add<Button>();
  reward.infoButton->disabledAlpha = 1;
  return reward;
}

// `Row` must have `icon`, `prefabContainer` and `nameText`. The picture is a square limited by
// both sides: on a 220 x 270 tile the height decides, with 129.6 against 154.
template <class Row>
Row& MakeNamedTile(Node& root, Vec2 size, float pictureY) {
  AddPlate(root, size, "card");
  Row& row = root.Add<Row>();
  AddPicture(row, {{0, size.y * pictureY}, Vec2(std::min(size.x * 0.7f, size.y * 0.48f))});
  row.nameText = AddName(root, {{0, size.y * 0.14f}, {size.x - 24, size.y * 0.2f}, Anchor::kBottom}, 30);
  return row;
}

// Takes only anchor and position from `place`. The size is the recipe's own, so callers must build
// the recipe from the same place.
Node& Put(const Template& recipe, Node& parent, Place place) {
  return recipe.Instantiate(parent).SetAnchor(place.anchor).SetPosition(place.position);
}

Node& AddTileGrid(Node& parent, std::string name, Place place, Vec2 tileSize, const Template& tile) {
  Node& list = AddNode(parent, std::move(name), place);
  list.AddWith<kivra::GridLayoutGroupExt>([&](GridLayout& grid) {
    grid.cellSize = tileSize;
    grid.spacing = Vec2(kTileGap);
  });
  // No field refers to this tile; being a child is its only tie to the list component the callers
  // add.
  tile.Instantiate(list).SetActive(false);
  return list;
}

}  // namespace

Template RewardTile(float side) {
  return Template("Reward", [side](Node& root) {
    AddPlate(root, Vec2(side), "well");
    kivra::UIReward& reward = MakeReward(root);
    AddPicture(reward, {{0, side * 0.11f}, Vec2(side * 0.56f)});
    // The text never goes below 30: a side of 120 would give 26.4, a side of 180 gives 39.6.
    reward.amountText =
        AddAmount(root, {{0, side * -0.3f}, {side * 0.88f, side * 0.28f}}, std::max(side * 0.22f, 30.f));
  });
}

kivra::UIReward& AddRewardTile(Node& parent, Place place) {
  return *Put(RewardTile(place.size.y), parent, place).Get<kivra::UIReward>();
}

Template RewardRow(Vec2 size) {
  return Template("Reward", [size](Node& root) {
    constexpr float kMargin = 32;
    // Picture, name and amount share the width without overlap. In a 900 x 120 row the name runs
    // from 136 to 616 and the amount from there to 868, which leaves the margin of 32.
    const float amountWidth = size.x * 0.28f;
    const float nameLeft = size.y + kMargin / 2;
    const Vec2 nameSize{size.x - nameLeft - amountWidth - kMargin, size.y * 0.7f};

    AddPlate(root, size, "card");
    kivra::UIReward& reward = MakeReward(root);
    reward.prefixX = true;
    AddPicture(reward, {{size.y * 0.56f, 0}, Vec2(size.y * 0.7f), Anchor::kLeft});
    reward.nameText = AlignLeft(AddBody(root, "", {{nameLeft + nameSize.x / 2, 0}, nameSize, Anchor::kLeft}));
    reward.amountText =
        AlignRight(AddAmount(root, {{-kMargin - amountWidth / 2, 0}, {amountWidth, nameSize.y}, Anchor::kRight}, 52));
  });
}

kivra::UIReward& AddRewardRow(Node& parent, Place place) {
  return *Put(RewardRow(place.size), parent, place).Get<kivra::UIReward>();
}

kivra::UIRewardDetail& AddRewardList(Node& parent, Place place, Vec2 alignment) {
  Node& list = AddNode(parent, "Rewards", place);
  list.Add<RowLayout>(kTileGap).alignment = alignment;
  RewardTile(place.size.y).Instantiate(list).SetActive(false);
  return list.Add<kivra::UIRewardDetail>();
}

kivra::UIConsumedRewards& AddGrantedRewards(Node& parent, Place place, Vec2 tileSize) {
  const Template tile("Granted", [tileSize](Node& root) {
    // Fits between picture and name: on a tile 270 high it spans 16.2 to 70.2 below the middle,
    // where the picture ends at 13.5 and the name begins at 70.2.
    const Place amount{{0, tileSize.y * -0.16f}, tileSize * Vec2(0.88f, 0.2f)};
    auto& granted = MakeNamedTile<kivra::UIConsumedReward>(root, tileSize, 0.19f);
    granted.amountText = AddAmount(root, amount, 46);
  });
  return AddTileGrid(parent, "Granted", place, tileSize, tile).Add<kivra::UIConsumedRewards>();
}

UIUnlockContents& AddUnlockList(Node& parent, Place place, Vec2 tileSize) {
  const Template tile("Unlock", [tileSize](Node& root) { MakeNamedTile<UIUnlockContent>(root, tileSize, 0.1f); });
  return AddTileGrid(parent, "Unlocks", place, tileSize, tile).Add<UIUnlockContents>();
}

}  // namespace kit
