#pragma once

#include "definitions/properties/column.h"
#include "definitions/properties/stat_value.h"
#include "definitions/records.h"

enum class StatProgressType { Passive, Active };

/// A named number that the player, or every item of a definition, carries.
struct StatDefinition : kivra::BaseDefinition, kivra::LabelledColumn {
  StatValueType type = StatValueType::Int;
  /// A holder's stat takes its kind from this, not from `type`.
  kivra::StatValue initValue;
  /// The profile keeps it as a whole number in its second stat map.
  bool safe = false;
  bool deletable = true;
  /// Mirrored to the cloud copy.
  bool sync = true;
  bool layer = false;
  bool progress = false;
  bool lockContent = false;
  StatProgressType progressType = StatProgressType::Passive;
  /// An owned item stores its own value.
  bool savable = false;
  /// Owned items of one kind are told apart by it.
  bool distinct = false;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

/// An item's value of one stat.
struct StatDetail {
  int id = 0;
  std::string name;
  kivra::StatValue value;
  bool distinct = false;

  explicit StatDetail(std::string name = {}) : name(std::move(name)) {}
  explicit StatDetail(const StatDefinition& definition);

  std::string ToString() const { return name; }
  void Fields(Archive& a);
};

/// The player's value of one stat. Only the value is stored; the profile fills in the rest at every load.
struct StatData {
  int id = 0;
  std::string name;
  bool sync = false;
  kivra::StatValue value;

  StatData() = default;
  explicit StatData(kivra::StatValue value) : value(value) {}

  void Fields(Archive& a) { a("value", value); }
};

struct StatListDefinition : kivra::BaseDefinition {
  std::string displayName;
  Sprite displayIcon;
  StatValueType type = StatValueType::Int;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

struct StatListDetail {
  std::string name;
  std::vector<kivra::StatValue> values;

  explicit StatListDetail(std::string name = {}) : name(std::move(name)) {}

  StatListDetail Clone() const { return *this; }
  void Fields(Archive& a);
};
