#pragma once

#include "definitions/properties/column.h"
#include "definitions/records.h"

namespace kivra {

/// A list of texts to choose from. The game definition asset holds them.
struct EnumDefinition : BaseDefinition, Column {
  std::vector<std::string> stringList;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

/// Something that takes its values from an enum definition.
class EnumChoice {
 public:
  int definitionId = 0;
  bool distinct = false;

  std::shared_ptr<EnumDefinition> Definition() const;

 private:
  mutable std::shared_ptr<EnumDefinition> definition;
};

struct EnumPropertyDefinition : BaseData, EnumChoice, Column {
  bool savable = false;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

/// An item's value of one enum property.
struct EnumDetail : EnumChoice {
  int id = 0;
  /// The chosen text.
  std::string name;

  EnumDetail() = default;
  /// Starts at the enum's first text; throws when there is none.
  explicit EnumDetail(const EnumPropertyDefinition& property);

  int Id() const { return id; }
  std::string ToString() const { return name; }
  void Fields(Archive& a);
};

}  // namespace kivra
