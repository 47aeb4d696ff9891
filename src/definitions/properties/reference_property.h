#pragma once

#include "definitions/properties/column.h"
#include "definitions/records.h"

namespace kivra {

/// A property that names an item of another definition.
struct ReferenceDefinition : BaseDefinition, Column {
  int itemDefinitionId = 0;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

struct ReferenceDetail {
  int id = 0;
  std::string name;
  int itemDefinitionId = 0;
  /// The item named.
  int referenceId = kNoId;

  ReferenceDetail() = default;
  explicit ReferenceDetail(const ReferenceDefinition& definition);

  void Fields(Archive& a);
};

}  // namespace kivra
