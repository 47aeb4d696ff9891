#pragma once

#include <optional>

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
  /// The least and the most a holder's value may be, where the kind's own limits are not the stat's.
  std::optional<double> minValue;
  std::optional<double> maxValue;
  /// Play adds to it and takes from it (money, counts), so what two devices did apart adds up when they meet.
  bool amount = false;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;

  /// Whether a holder of `kind` could have `value`: a number of that kind within the bounds.
  bool Allows(double value, StatValueType kind) const;
  /// `value` held to the bounds, of the same kind.
  kivra::StatValue Bounded(kivra::StatValue value) const;
  /// `value` as `kind`, held to the bounds.
  kivra::StatValue Bounded(double value, StatValueType kind) const;

 private:
  double Lowest(StatValueType kind) const;
  double Highest(StatValueType kind) const;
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
  std::shared_ptr<const StatDefinition> definition;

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
