#pragma once

#include "features/collect/collect_handlers.h"
#include "ui/scene/widget_templates.h"

// Counters whose gains fly to them. `source` is the node, on the same canvas, at which the icons appear.

namespace kit {

enum class CollectShape { Burst, Drop };

/// A player for one of the game's effects.
kivra::SoundyPlayer& AddSound(Node& node, std::string name);

/// A shape at `source` whose units fly to `target`, over everything else on the screen.
kivra::AnimConfig& AddCollectShape(Node& source, Node& target, CollectShape shape);

/// Gives a handler on a capsule from `AddCounter` its shape and its sounds. Call it from `Node::AddWith`.
void SetUpCollecting(kivra::CollectHandler& handler, Node& source, CollectShape shape = CollectShape::Burst);

/// A counter like that of `AddCurrencyCounter`.
kivra::CollectCurrencyHandler& AddCollectingCounter(Node& parent, kivra::CurrencyId currency, Place place, Node& source,
                                                    CollectShape shape = CollectShape::Burst);
/// A capsule with a stat's icon and value.
kivra::CollectStatHandler& AddCollectingStat(Node& parent, kivra::UserStatId stat, Place place, Node& source,
                                             CollectShape shape = CollectShape::Burst);

}  // namespace kit
