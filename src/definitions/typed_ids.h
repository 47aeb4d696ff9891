/*
 * Wraps integer ids in a separate type for each kind of record, so that a signature shows which
 * record it wants while plain ints still convert without a cast. Record and group ids hold one
 * number and go to the archive as a bare value. A nested id also holds its parent's number, and
 * takes its storage, field names and archive form from the `Parts` struct that it derives from.
 */
#pragma once

#include <string>

#include "definitions/records.h"

// Ids that say which kind of record they name. Each converts to and from the record's own id.

namespace kivra {

// `Kind` is not used in the body and needs no definition; it just makes the types differ. A
// `ChestId` does not pass for a `ShopId`, since that would take two user-defined conversions, but
// comparing them with == compiles and compares the numbers.
template <class Kind>
struct RecordId {
  int id = 0;

  RecordId(int id = 0) : id(id) {}
  operator int() const { return id; }
  std::string ToString() const { return std::to_string(id); }
  void Transfer(Archive& a) { a.Value(id); }
};

template <class Kind>
struct GroupId {
  int groupId = 0;

  GroupId(int groupId = 0) : groupId(groupId) {}
  operator int() const { return groupId; }
  std::string ToString() const { return std::to_string(groupId); }
  void Transfer(Archive& a) { a.Value(groupId); }
};

/// The id of a record that belongs to another. `Parts` holds the two numbers under the names that suit them.
template <class Parts>
struct NestedId : Parts {
  // A bare number leaves the parent at `kNoId`, so such an id equals a full one by number but not
  // as a nested id, unless that one's parent is `kNoId` too.
  NestedId(int id = 0) : Parts{kNoId, id} {}
  NestedId(int parentId, int id) : Parts{parentId, id} {}

  operator int() const {
    // Binds by position, so `Parts` needs exactly two members with the parent first. Their names
    // are free, which lets `InTutorial` call its second one `stepId`.
    const auto& [parentId, id] = static_cast<const Parts&>(*this);
    return id;
  }
  // Leaves the parent out: the ids (3, 7) and (4, 7) both give "7", so the text alone does not
  // identify a nested record.
  std::string ToString() const { return std::to_string(int{*this}); }

  bool operator==(const NestedId& other) const { return Parts::operator==(other); }
  // Ignores the parent. Without this overload, comparing with an int would be ambiguous: either
  // side could be converted to the other's type.
  bool operator==(int id) const { return int{*this} == id; }
};

// Has to stay an aggregate, because `NestedId` fills it with braces in the order parent, id.
template <class Kind>
struct InGroup {
  int groupId, id;
  bool operator==(const InGroup&) const = default;
  void Fields(Archive& a) { a("groupId", groupId)("id", id); }
};

struct InDefinition {
  int definitionId, id;
  bool operator==(const InDefinition&) const = default;
  void Fields(Archive& a) { a("definitionId", definitionId)("id", id); }
};

struct InSpin {
  int spinId, id;
  bool operator==(const InSpin&) const = default;
  void Fields(Archive& a) { a("spinId", spinId)("id", id); }
};

struct InTutorial {
  int tutorialId, stepId;
  bool operator==(const InTutorial&) const = default;
  void Fields(Archive& a) { a("tutorialId", tutorialId)("stepId", stepId); }
};

using ActionId = RecordId<struct ActionKind>;
using ChestId = RecordId<struct ChestKind>;
using CurrencyId = RecordId<struct CurrencyKind>;
using FeatureId = RecordId<struct FeatureKind>;
using IAPGroupId = RecordId<struct IAPGroupKind>;
using ItemDefinitionId = RecordId<struct ItemDefinitionKind>;
using ItemRandomId = RecordId<struct ItemRandomKind>;
using LocationId = RecordId<struct LocationKind>;
using NavigationId = RecordId<struct NavigationKind>;
using NavigationPathId = RecordId<struct NavigationPathKind>;
using ShopId = RecordId<struct ShopKind>;
using SpinId = RecordId<struct SpinKind>;
using TutorialId = RecordId<struct TutorialKind>;
using UserAttributeId = RecordId<struct UserAttributeKind>;
using UserStatId = RecordId<struct UserStatKind>;

using AchievementGroupId = GroupId<struct AchievementKind>;
using QuestGroupId = GroupId<struct QuestKind>;
using RewardedAdGroupId = GroupId<struct RewardedAdKind>;

using AchievementId = NestedId<InGroup<struct AchievementKind>>;
using IAPPackageId = NestedId<InGroup<struct IAPPackageKind>>;
using QuestId = NestedId<InGroup<struct QuestKind>>;
using RewardedAdId = NestedId<InGroup<struct RewardedAdKind>>;
using ItemId = NestedId<InDefinition>;
using SpinItemId = NestedId<InSpin>;
using TutorialStepId = NestedId<InTutorial>;

}  // namespace kivra
