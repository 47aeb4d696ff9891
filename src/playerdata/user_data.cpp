/*
 * Holds the player's profile for the running game and keeps it in step with the content's
 * definitions. Loading makes an entry for what the definitions list, then builds name maps whose
 * pointers lead to the same entries, so a lookup by id and one by name reach one object. The
 * static accessors find an entry in the instance in use; writes pass through `SetValue`, which
 * stores the value, marks the document dirty, notifies its scopes and raises a signal that the
 * cloud handlers listen to. `UpdateLogin` compares the stored deadline with the clock and counts
 * login days.
 */
#include "playerdata/user_data.h"

#include "core/config/global_config.h"
#include "core/extensions/string_ext.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/data/crypto.h"

namespace kivra {
namespace {

constexpr double kSecondsInDay = 24 * 60 * 60;
/// A midnight that was learned from the server is late by the time that its answer took.
constexpr double kSlowestAnswerSeconds = 60;

// A deadline 3 days back gives 259200 / 86400 = 3. If a synced deadline was stored 20 seconds
// late, 259180 would fall just short of 3 days, and the slack lifts it to 259240. A deadline still
// ahead gives 0.
int WholeDaysMissed(DateTime deadline) {
  const double slack = GlobalConfig::SyncDate() ? kSlowestAnswerSeconds : 0;
  return std::max(0, Saturate<int>((Calendar::Today().SecondsSince(deadline) + slack) / kSecondsInDay));
}

StatValue ValueOf(const std::shared_ptr<StatData>& stat) { return stat ? stat->value : StatValue(); }

/// Templates are the same for every player, so the content answers for them.
template <class Key>
AttributeValue ValueOf(const std::shared_ptr<AttributeData>& attribute, Key key) {
  // Template attributes have no entry in `attrs`, so they arrive here as null and read the
  // definition's initial value. A null that is not a template reads as an empty value.
  if (attribute) return attribute->Value();
  const auto definition = UserPropertyAsset::Require().properties.FindAttribute(key);
  return definition && definition->type == AttributeType::Template ? definition->initValue : AttributeValue();
}

// Copied at each load, so a renamed entry or a changed `sync` flag in the content also reaches
// players with an old save.
template <class Entry, class Definition>
void Label(Entry& entry, const Definition& definition) {
  entry.id = definition.id;
  entry.name = definition.name;
  entry.sync = definition.sync;
}

}  // namespace

void UserData::Fields(Archive& a) {
  // The name maps, `firstLoginDay` and `offDay` are left out: the maps are rebuilt by `OnLoad`,
  // and the other two describe the current run.
  a("profileId", profileId)("musicOn", musicOn)("sfxOn", sfxOn)("hapticOn", hapticOn)("linked", linked);
  a("loginDay", loginDay)("lifeTime", lifeTime)("nextDay", nextDay);
  a("stats", stats)("safeStats", safeStats)("attrs", attrs)("times", times)("features", features);
  a("cloudSeen", seen);
}

void UserData::OnInit() {
  BaseUserData::OnInit();
  hapticOn = musicOn = sfxOn = true;
}

// The order matters: `InitNameMaps` uses the stat entries that `UpdateProperties` makes sure
// exist.
void UserData::OnLoad() {
  const UserPropertyDefinition& propertyDefs = UserPropertyAsset::Require().properties;
  UpdateProperties(propertyDefs);
  UpdateFeatures();
  InitNameMaps(propertyDefs);
  ConnectCloudHandlers();
}

void UserData::UpdateProperties(const UserPropertyDefinition& propertyDefs) {
  for (const auto& stat : propertyDefs.stats) {
    StatTable& table = stat->safe ? safeStats : stats;
    if (table.contains(stat->id)) continue;
    // A stat whose `safe` flag has changed takes its value along.
    StatTable& otherTable = stat->safe ? stats : safeStats;
    // `moved` shares ownership of the entry, so its value can still be read after the erase.
    const auto moved = otherTable.ValueOr(stat->id);
    otherTable.erase(stat->id);
    // A safe stat is an integer whatever its definition starts with; an ordinary one takes the
    // type of its initial value. This also converts a value that moves between the tables.
    const StatValueType type = stat->safe ? StatValueType::Int : stat->initValue.Type();
    table[stat->id] = std::make_shared<StatData>((moved ? moved->value : stat->initValue).ConvertedTo(type));
  }
  for (const auto& attribute : propertyDefs.attributes) {
    // Templates get no entry, since `ValueOf` reads them from the content. An attribute that is
    // already there keeps the player's value.
    if (attribute->type == AttributeType::Template || attrs.contains(attribute->id)) continue;
    attrs[attribute->id] = std::make_shared<AttributeData>(attribute->initValue);
  }
  for (const auto& time : propertyDefs.times) {
    if (!times.contains(time->id)) times[time->id] = std::make_shared<SynchronizableTime>(time->id);
  }
}

void UserData::UpdateFeatures() {
  // Unlike a stat, a feature whose config has gone is dropped from the save.
  std::erase_if(features, [](const auto& feature) { return !feature->Config(); });
  for (const auto& config : GameDefinitionAsset::Require().features) {
    if (!FindFeature(config->id)) features.push_back(std::make_shared<Feature>(*config));
  }
}

// An entry whose definition has gone stays in the save, without a name and out of the cloud copy.
void UserData::InitNameMaps(const UserPropertyDefinition& propertyDefs) {
  for (const auto& definition : propertyDefs.stats) {
    // Not checked for null, because `UpdateProperties` has just given each defined stat an entry
    // in one of the two tables.
    const auto stat = FindStat(definition->id);
    Label(*stat, *definition);
    // `SetValue` takes the limits from this pointer; a stat without a definition is stored
    // unbounded.
    stat->definition = definition;
    (definition->safe ? nameSafeStatMap : nameStatMap)[stat->name] = stat;
  }
  for (const auto& definition : propertyDefs.attributes) {
    const auto attribute = attrs.ValueOr(definition->id);
    // True of templates, which have no entry to label.
    if (!attribute) continue;
    Label(*attribute, *definition);
    nameAttrMap[attribute->name] = attribute;
  }
}

std::shared_ptr<Feature> UserData::FindFeature(int featureId) const {
  return ListExt::Find(features, [&](const auto& feature) { return feature->Id() == featureId; });
}

std::shared_ptr<StatData> UserData::FindStat(int statId) const {
  const auto stat = stats.ValueOr(statId);
  return stat ? stat : safeStats.ValueOr(statId);
}

std::shared_ptr<StatData> UserData::FindStat(std::string_view statName) const {
  const auto stat = nameStatMap.ValueOr(statName);
  return stat ? stat : nameSafeStatMap.ValueOr(statName);
}

StatValue UserData::Stat(int statId) { return ValueOf(Ins()->FindStat(statId)); }
std::optional<StatValue> UserData::StatOf(int statId) const {
  const auto stat = FindStat(statId);
  return stat ? std::optional(stat->value) : std::nullopt;
}
StatValue UserData::Stat(std::string_view statName) { return ValueOf(Ins()->FindStat(statName)); }

bool UserData::HaveStat(int statId) { return Ins()->FindStat(statId) != nullptr; }
bool UserData::HaveStat(std::string_view statName) { return Ins()->FindStat(statName) != nullptr; }

bool UserData::SetStat(int statId, StatValue value) { return Ins()->SetValue(Ins()->FindStat(statId), value); }
bool UserData::SetStat(std::string_view statName, StatValue value) {
  return Ins()->SetValue(Ins()->FindStat(statName), value);
}

bool UserData::AddStat(int statId, StatValue value) { return Ins()->AddValue(Ins()->FindStat(statId), value); }
bool UserData::AddStat(std::string_view statName, StatValue value) {
  return Ins()->AddValue(Ins()->FindStat(statName), value);
}

std::string UserData::GetStatName(int statId) {
  const auto stat = Ins()->FindStat(statId);
  return stat && !stat->name.empty() ? stat->name : "N/A";
}

// Answers whether the stat exists, not whether the value was kept as given: the definition's
// bounds may have changed it.
bool UserData::SetValue(std::shared_ptr<StatData> stat, StatValue value) {
  if (!stat) return false;
  // Compares the entry itself, not just the id. If the safe table lacks the id, the lookup gives
  // null, which differs from `stat`.
  const bool safe = safeStats.ValueOr(stat->id) == stat;
  // Made an integer before it is bounded, to keep the rule that safe stats hold integers.
  if (safe) value = StatValue(value.AsInt());
  stat->value = stat->definition ? stat->definition->Bounded(value) : value;
  // Comes after the store, so listeners that read the stat see the new value.
  DirtyAndNotify({std::to_string(stat->id), stat->name});
  (safe ? onSafeStatUpdated : onStatUpdated).Raise(*stat);
  return true;
}

// The null check must come first, as the sum reads the stat. The result goes through `SetValue`,
// so additions are bounded and signalled as well.
bool UserData::AddValue(const std::shared_ptr<StatData>& stat, StatValue value) {
  return stat && SetValue(stat, stat->value + value);
}

AttributeValue UserData::Attr(int attributeId) { return ValueOf(Ins()->attrs.ValueOr(attributeId), attributeId); }
AttributeValue UserData::Attr(std::string_view attributeName) {
  return ValueOf(Ins()->nameAttrMap.ValueOr(attributeName), attributeName);
}

void UserData::SetAttr(int attributeId, const AttributeValue& value) {
  Ins()->SetValue(Ins()->attrs.ValueOr(attributeId), value);
}
void UserData::SetAttr(std::string_view attributeName, const AttributeValue& value) {
  Ins()->SetValue(Ins()->nameAttrMap.ValueOr(attributeName), value);
}

// A sprite is stored as it is; a value of another type is stored as its text.
void UserData::SetValue(std::shared_ptr<AttributeData> attribute, const AttributeValue& value) {
  if (!attribute) return;
  if (value.Type() == AttributeType::Sprite) {
    attribute->SetValue(value.AsSprite());
  } else {
    attribute->SetValue(static_cast<std::string>(value));
  }
  DirtyAndNotify({std::to_string(attribute->id), attribute->name});
  onAttributeUpdated.Raise(*attribute);
}

std::string UserData::UserId() { return Attr(UserPropertyDefinition::kUserId).AsString(); }
void UserData::SetUserId(const std::string& userId) { SetAttr(UserPropertyDefinition::kUserId, userId); }
std::string UserData::UserName() { return Attr(UserPropertyDefinition::kName).AsString(); }
void UserData::SetUserName(const std::string& userName) { SetAttr(UserPropertyDefinition::kName, userName); }
std::string UserData::Language() { return Attr(UserPropertyDefinition::kLanguage).AsString(); }
void UserData::SetLanguage(const std::string& language) { SetAttr(UserPropertyDefinition::kLanguage, language); }
std::string UserData::FakeId() { return GlobalConfig::FakeUserId(); }

void UserData::SetProfileId(std::string id) {
  Ins()->profileId = std::move(id);
  Ins()->DirtyAndNotify({kProfile});
}

void UserData::CreateOfflineUserIdIfNotExists() {
  // A player who has a user id also keeps the present profile id, even an empty one.
  if (!UserId().empty()) return;
  SetUserId(Crypto::NewGuid());
  SetProfileId(StringExt::RandomAlphabetWithNumber(kProfileIdLength));
  // Servers are about to file things under this id, so it cannot wait for the autosave.
  Ins()->Save();
}

// The member pointer lets the switches share one path that marks the document dirty, without which
// a change might not be saved.
void UserData::SetSwitch(bool UserData::* field, bool on) {
  UserData& data = *Ins();
  data.*field = on;
  data.dirty = true;
}

Task<bool> UserData::UpdateLogin() {
  // A login that overtook the server's answer would count the same day again.
  if (movingNextDay.IsRunning()) co_await movingNextDay;

  const DateTime deadline = co_await nextDay.GetTime(UserId());
  // A deadline equal to the present moment has passed, so it starts a new day.
  if (deadline > Calendar::Now()) {
    onLogin.Raise(false);
    co_return false;
  }
  // The count and the flags are set before the signal, because `OnLogin` sends `loginDay` to the
  // cloud and listeners may ask for `OfflineDay`.
  offDay = WholeDaysMissed(deadline);
  firstLoginDay = true;
  ++loginDay;
  dirty = true;
  onLogin.Raise(true);

  // Kept in a member so that a second call made during the wait can find it and wait as well.
  movingNextDay = nextDay.UpdateTimeByDay(UserId(), 1);
  co_await movingNextDay;
  // Marked again because `nextDay` is part of the save and may have changed during the wait, after
  // a save had cleared the first mark.
  dirty = true;
  co_return true;
}

}  // namespace kivra
