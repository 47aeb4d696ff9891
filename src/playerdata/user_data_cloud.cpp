/*
 * Mirrors the profile into the player's Firestore document. Local changes arrive through the
 * signals and become queued requests; a document that comes from the cloud is merged by
 * `OnRemoteDataSync`, or filled from the device by `OnRemoteDataCreated`. Merging writes to the
 * stat and attribute entries directly instead of through `UserData::SetValue`, whose signals would
 * queue the merged values as fresh local changes.
 */
#include "core/extensions/string_ext.h"
#include "playerdata/remotedata/text_form.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

using remotedata::FirestoreUserData;

/// Throws when a key is not an id, or is the same id as another.
template <class Value>
OrderedMap<int, Value> ById(const OrderedMap<std::string, Value>& stored) {
  OrderedMap<int, Value> values;
  for (const auto& [key, value] : stored) values[remotedata::ReadThroughText<int>(key)] = value;
  // Keys that read as the same id overwrite each other, so two such keys leave one value and the
  // sizes differ.
  if (values.size() != stored.size()) throw DataError("The cloud document holds one id under two keys");
  return values;
}

// The cloud's attribute map holds texts, so an attribute that currently holds a sprite stays on
// the device.
bool IsSynced(const AttributeData& attribute) { return attribute.sync && attribute.Type() == AttributeType::String; }

}  // namespace

void UserData::ConnectCloudHandlers() {
  onLogin.Connect(this, &UserData::OnLogin);
  onStatUpdated.Connect(this, &UserData::OnStatUpdated);
  onSafeStatUpdated.Connect(this, &UserData::OnSafeStatUpdated);
  onAttributeUpdated.Connect(this, &UserData::OnAttributeUpdated);
}

void UserData::OnLogin(bool newDay) {
  const auto remote = RemoteData();
  // `UpdateLogin` has already raised the count. The assignment inside the call keeps the remote
  // record equal to what is sent.
  if (remote && newDay) remote->AddRequest(remotedata::Meaning::Value(), "LoginDay", remote->LoginDay = loginDay);
}

void UserData::OnStatUpdated(const StatData& stat) {
  const auto remote = RemoteData();
  if (!remote || !stat.sync) return;
  if (stat.definition && stat.definition->amount) remote->amountStats.insert(std::to_string(stat.id));
  // Carries the stat's whole new value, even after `AddStat`, not the difference.
  remote->AddRequest(remotedata::Meaning::Change(), "Stats", stat.id, stat.value.AsDouble());
}

void UserData::OnAttributeUpdated(const AttributeData& attribute) {
  const auto remote = RemoteData();
  if (remote && IsSynced(attribute))
    remote->AddRequest(remotedata::Meaning::Value(), "Attributes", attribute.id, attribute.Value().AsString());
}

void UserData::OnRemoteDataSync(FirestoreUserData& remote) {
  // Done before the branch below, so that amounts are registered for a new document too.
  for (const auto& stat : SyncedStats()) {
    if (stat->definition && stat->definition->amount) remote.amountStats.insert(std::to_string(stat->id));
  }
  // A document that lacks either map is treated as a new one.
  if (!remote.Stats || !remote.Attributes) return OnRemoteDataCreated(remote);
  remote.TrackSums("Stats", seen);

  if (remote.ProfileId.empty()) {
    // The document's first upload never arrived, so it holds only defaults.
    loginDay = std::max(loginDay, remote.LoginDay);
    // An id that the player already has is kept and uploaded; a new one is drawn only if there is
    // none.
    if (profileId.empty()) SetProfileId(StringExt::RandomAlphabetWithNumber(kProfileIdLength));
    QueueIdentity(remote);
  } else {
    // Once the document has an id, the cloud's id replaces the device's.
    SetProfileId(remote.ProfileId);
    remote.TakeOrSend("LoginDay", remote.LoginDay, loginDay);
  }

  // Both maps are read before the first merge, so a bad key throws while the stats and attributes
  // are still untouched.
  const auto cloudStats = ById(*remote.Stats);
  const auto cloudAttributes = ById(*remote.Attributes);
  for (const auto& stat : SyncedStats()) MergeStat(remote, *stat, cloudStats.Find(stat->id));
  for (const auto& attribute : SyncedAttributes()) {
    const std::string* stored = cloudAttributes.Find(attribute->id);
    std::string text = attribute->Value().AsString();
    // `text` goes in as the device's value and comes back as the agreed one, which is then stored.
    remote.TakeOrSend(fmt::format("Attributes.{}", attribute->id), stored ? std::optional(*stored) : std::nullopt,
                      text);
    attribute->SetValue(text);
  }
}

void UserData::MergeStat(FirestoreUserData& remote, StatData& stat, const double* stored) {
  // Only a stat with a definition is synced.
  const StatDefinition& definition = *stat.definition;
  const StatValueType kind = stat.value.Type();
  const std::string path = fmt::format("Stats.{}", stat.id);
  // Held to what the game itself could give the stat: anything else keeps the device's value, which is sent.
  std::optional<double> readable;
  // `readable` stays empty both when the cloud has no value and when the value breaks the
  // definition's rules; only the second case is logged.
  if (stored && definition.Allows(*stored, kind)) {
    readable = *stored;
  } else if (stored) {
    remote.LogUnreadable(path, fmt::format("{} does not fit the stat", *stored));
  }
  double value = stat.value.AsDouble();
  // An amount is merged with the help of `seen`, what this device last saw in the cloud. Another
  // stat is a single value, either taken or sent.
  if (definition.amount) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    // Bounding an infinity yields the definition's own limit: a stat held to 0 to 100 gives a
    // highest of 100 and a lowest of 0.
    value = remote.MergeSum(seen, path, readable, value,
                            {.highest = definition.Bounded(kEndless, kind).AsDouble(),
                             .lowest = definition.Bounded(-kEndless, kind).AsDouble(),
                             .whole = kind == StatValueType::Int});
  } else {
    remote.TakeOrSend(path, readable, value);
  }
  // Turns the double back into the stat's own kind, so an integer stat stays an integer.
  stat.value = definition.Bounded(value, kind);
}

void UserData::OnRemoteDataCreated(FirestoreUserData& remote) {
  // Draws a new id even if the device has one.
  SetProfileId(StringExt::RandomAlphabetWithNumber(kProfileIdLength));
  QueueIdentity(remote);

  remote.TrackSums("Stats", seen);
  FirestoreUserData::Numbers numbers;
  for (const auto& stat : SyncedStats()) numbers[std::to_string(stat->id)] = stat->value.AsDouble();
  // `emplace` hands back the map it has just stored, so the record and the requests start with the
  // same numbers. The keys are decimal ids, as `ById` reads them.
  remote.AddRequests(remotedata::Meaning::Value(), "Stats", remote.Stats.emplace(numbers));

  FirestoreUserData::Texts texts;
  for (const auto& attribute : SyncedAttributes()) texts[std::to_string(attribute->id)] = attribute->Value().AsString();
  remote.AddRequests(remotedata::Meaning::Value(), "Attributes", remote.Attributes.emplace(texts));
}

// `OnRemoteDataSync` takes an empty profile id as the sign that the first upload never arrived, so
// the id must go out with that upload.
void UserData::QueueIdentity(FirestoreUserData& remote) {
  remote.AddRequest(remotedata::Meaning::Value(), "ProfileId", remote.ProfileId = profileId);
  remote.AddRequest(remotedata::Meaning::Value(), "LoginDay", remote.LoginDay = loginDay);
}

// The list shares its entries with the tables, which lets `MergeStat` change the player's stats
// through it.
Records<StatData> UserData::SyncedStats() const {
  Records<StatData> synced;
  for (const StatTable* table : {&stats, &safeStats}) {
    for (const auto& [id, stat] : *table) {
      if (stat->sync) synced.push_back(stat);
    }
  }
  return synced;
}

Records<AttributeData> UserData::SyncedAttributes() const {
  return ListExt::FindAll(attrs.Values(), [](const auto& attribute) { return IsSynced(*attribute); });
}

}  // namespace kivra
