#pragma once

#include "definitions/properties/column.h"
#include "definitions/records.h"

namespace kivra {

/// A time stamp that the server keeps for the player.
struct SynchronizableTimeDefinition : BaseDefinition, LabelledColumn {
  bool deletable = true;
  bool sync = true;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

}  // namespace kivra
