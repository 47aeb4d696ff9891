/*
 * Builds counters whose gains fly to them as icons, each from a plain counter, a handler and an
 * animation shape. The capsule is made first; the handler is then added to it through
 * `Node::AddWith` and given to `SetUpCollecting`, which hangs the shape under the source node. The
 * shape's node also carries both sounds, so they belong to the shape and not to the capsule.
 */
#include "features/collect/scene/collect_templates.h"

#include "core/sound/soundy_player.h"
#include "definitions/properties/user_property_asset.h"
#include "features/progress/ui_user_stat.h"

namespace kit {

using namespace kivra;

AnimConfig& AddCollectShape(Node& source, Node& target, CollectShape shape) {
  constexpr float kBurstRadius = 190;
  constexpr float kDropHeight = 230;
  Node& node = source.AddChild("Collect");
  node.sorting = Sorting{SortingLayer::AbovePopups};
  node.takesInput = false;

  if (shape == CollectShape::Burst) {
    node.Add<AnimExploseConfig>().radius = kBurstRadius;
  } else {
    auto& drop = node.Add<AnimDropConfig>();
    drop.dropY = kDropHeight;
    drop.scale = {0.6f, 0.8f};
  }
  // Either branch adds a type derived from `AnimConfig`, so this one lookup by the base type
  // serves both shapes.
  AnimConfig& config = *node.Get<AnimConfig>();
  config.target = target;
  config.bumpTarget = true;
  return config;
}

SoundyPlayer& AddSound(Node& node, std::string name) {
  auto& player = node.Add<SoundyPlayer>();
  player.soundyData.databaseName = "Sfx";
  player.soundyData.soundName = std::move(name);
  return player;
}

// The handler must sit on the node that has the `Icon` child, because the gains fly to that icon.
// The shape comes first, since both sounds are put on its node.
void SetUpCollecting(CollectHandler& handler, Node& source, CollectShape shape) {
  handler.animConfig = AddCollectShape(source, *handler.node->Find("Icon"), shape);
  handler.startSfx = AddSound(*handler.animConfig->node, "popupMoney");
  handler.collectSfx = AddSound(*handler.animConfig->node, "TinkSound");
}

CollectCurrencyHandler& AddCollectingCounter(Node& parent, CurrencyId currency, Place place, Node& source,
                                             CollectShape shape) {
  UICurrency& counter = AddCurrencyCounter(parent, currency, place);
  return counter.node->AddWith<CollectCurrencyHandler>([&](CollectCurrencyHandler& handler) {
    handler.uiCurrency = counter;
    SetUpCollecting(handler, source, shape);
  });
}

CollectStatHandler& AddCollectingStat(Node& parent, UserStatId stat, Place place, Node& source, CollectShape shape) {
  const Sprite icon = FieldOf(UserPropertyAsset::Require().FindStat(stat.id), &StatDefinition::displayIcon);
  Text& amount = AddCounter(parent, "Stat", icon, place);
  auto& label = amount.node->AddWith<UIUserStat>([&](UIUserStat& added) { added.stat = stat; });
  // `amount` is the text inside the capsule; its parent is the capsule itself, where
  // `SetUpCollecting` finds `Icon`.
  return amount.node->Parent()->AddWith<CollectStatHandler>([&](CollectStatHandler& handler) {
    handler.uiUserStat = label;
    SetUpCollecting(handler, source, shape);
  });
}

}  // namespace kit
