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
  if (values.size() != stored.size()) throw DataError("The cloud document holds one id under two keys");
  return values;
}

bool IsSynced(const AttributeData& attribute) { return attribute.sync && attribute.Type() == AttributeType::String; }

/// Nothing for a value that the device could not have sent for a stat of that type.
std::optional<StatValue> Narrow(double value, StatValueType type) {
  if (type == StatValueType::Int) {
    if (value != std::trunc(value) || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return StatValue(static_cast<int>(value));
  }
  if (std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return StatValue(static_cast<float>(value));
}

}  // namespace

void UserData::ConnectCloudHandlers() {
  onLogin.Connect(this, &UserData::OnLogin);
  onStatUpdated.Connect(this, &UserData::OnStatUpdated);
  onSafeStatUpdated.Connect(this, &UserData::OnSafeStatUpdated);
  onAttributeUpdated.Connect(this, &UserData::OnAttributeUpdated);
}

void UserData::OnLogin(bool newDay) {
  const auto remote = RemoteData();
  if (remote && newDay) remote->AddRequest("LoginDay", remote->LoginDay = loginDay);
}

void UserData::OnStatUpdated(const StatData& stat) {
  const auto remote = RemoteData();
  if (remote && stat.sync) remote->AddRequest("Stats", stat.id, stat.value.AsDouble());
}

void UserData::OnAttributeUpdated(const AttributeData& attribute) {
  const auto remote = RemoteData();
  if (remote && IsSynced(attribute)) remote->AddRequest("Attributes", attribute.id, attribute.Value().AsString());
}

void UserData::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Stats || !remote.Attributes) return OnRemoteDataCreated(remote);

  if (remote.ProfileId.empty()) {
    // The document's first upload never arrived, so it holds only defaults.
    loginDay = std::max(loginDay, remote.LoginDay);
    if (profileId.empty()) SetProfileId(StringExt::RandomAlphabetWithNumber(kProfileIdLength));
    QueueIdentity(remote);
  } else {
    SetProfileId(remote.ProfileId);
    if (remote.Holds("LoginDay")) {
      loginDay = remote.LoginDay;
    } else {
      remote.AddRequest("LoginDay", remote.LoginDay = loginDay);
    }
  }

  const auto cloudStats = ById(*remote.Stats);
  const auto cloudAttributes = ById(*remote.Attributes);
  for (const auto& stat : SyncedStats()) {
    const double* value = cloudStats.Find(stat->id);
    const std::optional<StatValue> narrowed = value ? Narrow(*value, stat->value.Type()) : std::nullopt;
    if (narrowed) {
      stat->value = *narrowed;
      continue;
    }
    if (value) remote.LogUnreadable(fmt::format("Stats.{}", stat->id), fmt::format("{} does not fit the stat", *value));
    remote.AddRequest("Stats", stat->id, stat->value.AsDouble());
  }
  for (const auto& attribute : SyncedAttributes()) {
    if (const std::string* text = cloudAttributes.Find(attribute->id)) {
      attribute->SetValue(*text);
    } else {
      remote.AddRequest("Attributes", attribute->id, attribute->Value().AsString());
    }
  }
}

void UserData::OnRemoteDataCreated(FirestoreUserData& remote) {
  SetProfileId(StringExt::RandomAlphabetWithNumber(kProfileIdLength));
  QueueIdentity(remote);

  FirestoreUserData::Numbers numbers;
  for (const auto& stat : SyncedStats()) numbers[std::to_string(stat->id)] = stat->value.AsDouble();
  remote.AddRequests("Stats", remote.Stats.emplace(numbers));

  FirestoreUserData::Texts texts;
  for (const auto& attribute : SyncedAttributes()) texts[std::to_string(attribute->id)] = attribute->Value().AsString();
  remote.AddRequests("Attributes", remote.Attributes.emplace(texts));
}

void UserData::QueueIdentity(FirestoreUserData& remote) {
  remote.AddRequest("ProfileId", remote.ProfileId = profileId);
  remote.AddRequest("LoginDay", remote.LoginDay = loginDay);
}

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
