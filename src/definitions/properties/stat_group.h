#pragma once

#include "definitions/properties/stat_definition.h"

namespace kivra {

/// A group of content that one player stat drives. Its id is the stat's.
class StatGroup : public BaseData {
 public:
  int statId = 0;

  StatGroup() = default;
  explicit StatGroup(const ::StatDefinition& drivingStat);

  std::shared_ptr<::StatDefinition> StatDefinition() const;
  void Fields(Archive& a) override;

 private:
  mutable std::shared_ptr<::StatDefinition> stat;
};

}  // namespace kivra
